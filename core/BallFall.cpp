/*
 * Drops an egg straight down in its parent's frame, speeding up and fading, until Tick finds it at
 * the lower limit and returns it to the pool. Init makes a reused node opaque again and arms Tick.
 */
#include "core/BallFall.h"

#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
constexpr float LOWEST_Y = -2000;
constexpr float FADE_PER_SECOND = 60 * 3 / 255.0f;
}  // namespace

void BallFall::Init(GameManager* manager, int color_) {
    gameManager = manager;
    color = color_;
    if (color >= 0 && std::size_t(color) < ballSpriteFrames.size())
        ballSprite->SetSprite(ballSpriteFrames[std::size_t(color)]);
    ballSprite->SetColor(ballSprite->GetColor().WithAlpha(1));
    // Downwards from the start, between 1500 and 3000 units per second; the pull adds at most 100
    // more each second.
    speed = -3.0f * float(TROX::Utils::GetCosmeticRandomInt(500, 1000));
    acceleration = float(TROX::Utils::GetCosmeticRandomInt(-100, -50));
    isInitSuccess = true;
}

void BallFall::Tick() {
    if (!isInitSuccess)
        return;
    engine::Vec3 p = GetNode().LocalPosition();
    if (p.y <= LOWEST_Y) {
        // Disarmed before it goes back, so Tick does nothing until the next Init.
        isInitSuccess = false;
        gameManager->gameNodePool->PutBallFall(&GetNode());
        return;
    }
    const float dt = DeltaTime();
    speed += acceleration * dt;
    p.y += speed * dt;
    GetNode().SetLocalPosition(p);
    const engine::Color c = ballSprite->GetColor();
    ballSprite->SetColor(c.WithAlpha(c.a - FADE_PER_SECOND * dt));
}

}  // namespace GAME
