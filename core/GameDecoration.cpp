#include "core/GameDecoration.h"

#include "core/GameManager.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace GAME {

namespace {
void Show(engine::Node* node, bool visible) {
    if (node) node->SetActive(visible);
}
}  // namespace

void GameDecoration::Init(GameManager* manager) {
    gameManager = manager;
    music = manager->music;
}

void GameDecoration::Reset() {
    startHandY = -560;
    HideAlert();
    HideDanger();
    HideFlash();
    if (handNode) {
        engine::Vec3 p = handNode->LocalPosition();
        handNode->SetLocalPosition({p.x, startHandY, p.z});
    }
    HideChatNode();
    HideDinasaurChat();
    HideTapToPlay();
}

void GameDecoration::ShowAlert() { Show(alertNode, true); }
void GameDecoration::HideAlert() { Show(alertNode, false); }
void GameDecoration::ShowDanger() { Show(dangerNode, true); }
void GameDecoration::HideDanger() { Show(dangerNode, false); }
void GameDecoration::ShowFlash() { Show(flashNode, true); }
void GameDecoration::HideFlash() { Show(flashNode, false); }
void GameDecoration::ShowDinasaurChat() { Show(dinasaurChatNode, true); }
void GameDecoration::HideDinasaurChat() { Show(dinasaurChatNode, false); }
void GameDecoration::ShowCombo(int) {}
void GameDecoration::HideChatNode() { Show(chatNode, false); }
void GameDecoration::ShowTapToPlay() { Show(tapToPlayNode, true); }
void GameDecoration::HideTapToPlay() { Show(tapToPlayNode, false); }
void GameDecoration::ShootBall() {}
engine::Routine GameDecoration::HandEffect() { co_return; }

}  // namespace GAME
