#include "core/GameHint.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "engine/Node.h"

namespace GAME {

void GameHint::Init(GameManager* manager) {
    gameManager = manager;
    gameBallShoot = manager->gameBallShoot;
}

void GameHint::InitArrow(float distance, float angle) {
    if (!lineNode) return;
    lineNode->SetSize({lineNode->Size().x, distance});
    lineNode->SetLocalRotation(-angle);
}

void GameHint::Reset() { InitArrow(Config::HINT_DEFAULT_DISTANCE, Config::HINT_DEFAULT_ANGLE); }

void GameHint::ShowArrow() {
    if (lineNode) lineNode->SetActive(true);
}

void GameHint::HideArrow() {
    if (lineNode) lineNode->SetActive(false);
}

void GameHint::MoveArrow(const engine::PointerEvent&) {}
float GameHint::GetAngleByEvent(const engine::PointerEvent&) const { return 0; }
float GameHint::GetDistanceByEvent(const engine::PointerEvent&) const { return 0; }
void GameHint::OnTouchStart(const engine::PointerEvent&) {}
void GameHint::OnTouchMove(const engine::PointerEvent&) {}
void GameHint::OnTouchEnd(const engine::PointerEvent&) {}
void GameHint::OnTouchCancel(const engine::PointerEvent&) {}

}  // namespace GAME
