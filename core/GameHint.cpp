#include "core/GameHint.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/GameBallShoot.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "engine/InputRouter.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "platform/PositionUtils.h"

namespace GAME {

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
// The arrow's length with the finger on the aim origin; it grows by the finger's distance.
constexpr float ARROW_BASE_LENGTH = 300;
// Held keys turn the aim across its whole range in about two seconds, with the arrow as long
// as a finger half-way up the screen would make it.
constexpr float KEY_TURN_DEGREES_PER_SECOND = 90;
constexpr float KEY_ARROW_LENGTH = 2 * ARROW_BASE_LENGTH;
}  // namespace

void GameHint::Init(GameManager* manager) {
    gameManager = manager;
    gameBallShoot = manager->gameBallShoot;
}

void GameHint::InitArrow(float distance, float angle) {
    if (!lineNode)
        return;
    lineNode->SetSize({lineNode->Size().x, distance});
    lineNode->SetLocalRotation(-angle);
}

void GameHint::Reset() {
    InitArrow(Config::HINT_DEFAULT_DISTANCE, Config::HINT_DEFAULT_ANGLE);
    keyAngle = Config::HINT_DEFAULT_ANGLE;
}

void GameHint::ShowArrow() {
    if (lineNode)
        lineNode->SetActiveFlag(true);
}

void GameHint::HideArrow() {
    if (lineNode)
        lineNode->SetActiveFlag(false);
}

void GameHint::MoveArrow(const engine::PointerEvent& event) {
    keyAngle = GetAngleByEvent(event);
    InitArrow(GetDistanceByEvent(event) + ARROW_BASE_LENGTH, keyAngle);
}

engine::Vec2 GameHint::OffsetFromOrigin(const engine::PointerEvent& event) const {
    const engine::Vec3 origin = TROX::PositionUtils::GetScreenPositionFromWorld(*rootNode);
    return {event.position.x - origin.x, event.position.y - origin.y};
}

float GameHint::GetAngleByEvent(const engine::PointerEvent& event) const {
    const engine::Vec2 d = OffsetFromOrigin(event);
    float direction = std::atan2(d.y, d.x) * RAD_TO_DEG;
    if (direction >= 360)
        direction -= 360;
    const float angle = 90 - direction;
    // Level with the origin or below it, the aim takes the limit on the finger's side; straight
    // below counts as the right.
    if (angle > Config::BALL_SHOOT_MAX_ANGLE && angle <= 180)
        return Config::BALL_SHOOT_MAX_ANGLE;
    if (angle > 180 || angle < Config::BALL_SHOOT_MIN_ANGLE)
        return Config::BALL_SHOOT_MIN_ANGLE;
    return angle;
}

float GameHint::GetDistanceByEvent(const engine::PointerEvent& event) const {
    return OffsetFromOrigin(event).Length();
}

void GameHint::OnTouchStart(const engine::PointerEvent& event) {
    ShowArrow();
    MoveArrow(event);
}

void GameHint::OnTouchMove(const engine::PointerEvent& event) {
    MoveArrow(event);
}

void GameHint::OnTouchEnd(const engine::PointerEvent& event) {
    HideArrow();
    MoveArrow(event);
    if (GameState::IsPlay() || GameState::IsReady()) {
        gameBallShoot->ShootBall(GetAngleByEvent(event));
    }
}

// A pointer that leaves the area keeps the arrow as it was until its next event.
void GameHint::OnTouchCancel(const engine::PointerEvent&) {}

bool GameHint::Uncovered() const {
    const engine::Vec3 origin = TROX::PositionUtils::GetScreenPositionFromWorld(*rootNode);
    return GetRuntime().Input().HandlerAt({origin.x, origin.y}) == this;
}

void GameHint::Tick() {
    using Key = engine::InputRouter::Key;
    engine::InputRouter& input = GetRuntime().Input();
    const int turn = int(input.KeyHeld(Key::Right)) - int(input.KeyHeld(Key::Left));
    const bool shoot = input.TakeKeyPress(Key::Action);
    const bool pause = input.TakeKeyPress(Key::Pause);
    if ((turn == 0 && !shoot && !pause) || !rootNode || !Uncovered())
        return;
    if (pause) {
        if (gameManager->gameInfo)
            gameManager->gameInfo->onPauseClick();
        return;
    }
    if (turn != 0) {
        keyAngle =
            std::clamp(keyAngle + turn * KEY_TURN_DEGREES_PER_SECOND * DeltaTime(),
                       float(Config::BALL_SHOOT_MIN_ANGLE), float(Config::BALL_SHOOT_MAX_ANGLE));
        ShowArrow();
        InitArrow(KEY_ARROW_LENGTH, keyAngle);
    }
    if (shoot) {
        HideArrow();
        if (GameState::IsPlay() || GameState::IsReady())
            gameBallShoot->ShootBall(keyAngle);
    }
}

}  // namespace GAME
