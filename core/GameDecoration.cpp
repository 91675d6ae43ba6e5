#include "core/GameDecoration.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Message.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"

namespace GAME {

namespace {
constexpr float DANGER_TIME = 1;
constexpr float FLASH_TIME = 1;
constexpr float DINASAUR_CHAT_TIME = 2;
constexpr float COMBO_TIME = 1;
constexpr int FIRST_COMBO = 3;  // the combo message starts at the third scoring shot in a row

void Show(engine::Node* node, bool visible) {
    if (node)
        node->SetActiveFlag(visible);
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

void GameDecoration::ShowAlert() {
    Show(alertNode, true);
}
void GameDecoration::HideAlert() {
    Show(alertNode, false);
}
// Each show schedules its own hide and cancels none, so a second show within the delay is
// hidden by the first one's hide.
void GameDecoration::ShowDanger() {
    Show(dangerNode, true);
    CallLater(&GameDecoration::HideDanger, DANGER_TIME);
}

void GameDecoration::HideDanger() {
    Show(dangerNode, false);
}
void GameDecoration::ShowFlash() {
    Show(flashNode, true);
    CallLater(&GameDecoration::HideFlash, FLASH_TIME);
}

void GameDecoration::HideFlash() {
    Show(flashNode, false);
}
void GameDecoration::ShowDinasaurChat() {
    Show(dinasaurChatNode, true);
    CallLater(&GameDecoration::HideDinasaurChat, DINASAUR_CHAT_TIME);
}

void GameDecoration::HideDinasaurChat() {
    Show(dinasaurChatNode, false);
}
void GameDecoration::ShowCombo(int countCombo) {
    const int index = countCombo - FIRST_COMBO;
    if (index < 0 || std::size_t(index) >= Message::COMBOS.size()) {
        HideChatNode();
        return;
    }
    Show(chatNode, true);
    if (chatLabel)
        chatLabel->SetText(Message::COMBOS[std::size_t(index)]);
    CallLater(&GameDecoration::HideChatNode, COMBO_TIME);
    music->PlayCombo(countCombo);
}

void GameDecoration::HideChatNode() {
    Show(chatNode, false);
}
void GameDecoration::ShowTapToPlay() {
    Show(tapToPlayNode, true);
}
void GameDecoration::HideTapToPlay() {
    Show(tapToPlayNode, false);
}
void GameDecoration::ShootBall() {
    StopAllRoutines();
    StartRoutine(HandEffect());
}

engine::Routine GameDecoration::HandEffect() {
    const engine::Vec3 rest{0, startHandY, 0};
    const engine::Vec3 dipped{0, startHandY - HAND_DIP, 0};
    co_await MoveHand(rest, dipped, HAND_DIP_TIME);
    co_await MoveHand(dipped, rest, HAND_DIP_TIME);
}

engine::Routine GameDecoration::MoveHand(engine::Vec3 from, engine::Vec3 to, float duration) {
    if (handSpine)
        handSpine->SetAnimation(0, "run", true);
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        handNode->SetLocalPosition(from + (to - from) * t);
        elapsed += DeltaTime();
        co_await engine::NextFrame{};
    }
    if (handSpine)
        handSpine->SetAnimation(0, "idle", true);
    handNode->SetLocalPosition(to);
}

}  // namespace GAME
