#include "core/BallExplosePiece.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
constexpr float LOWEST_Y = -2000;
constexpr float FADE_PER_SECOND = 60 * 2 / 255.0f;
}  // namespace

void BallExplosePiece::Reset() {
    GetNode().SetLocalPosition({0, 0, 0});
    pieceSprite->SetColor(pieceSprite->GetColor().WithAlpha(1));
    GetNode().SetLocalRotation(float(TROX::Utils::GetCosmeticRandomInt(0, 360)));
}

const std::vector<int>& BallExplosePiece::SpriteFrames() const {
    switch (color) {
        case 1:
            return piece2SpriteFrames;
        case 2:
            return piece3SpriteFrames;
        case 3:
            return piece4SpriteFrames;
        case 4:
            return piece5SpriteFrames;
        case 5:
            return piece6SpriteFrames;
        default:
            return piece1SpriteFrames;
    }
}

void BallExplosePiece::Init(int color_) {
    color = color_;
    const std::vector<int>& frames = SpriteFrames();
    if (!frames.empty()) {
        pieceSprite->SetSprite(
            frames[std::size_t(TROX::Utils::GetCosmeticRandomInt(0, int(frames.size()) - 1))]);
    }
    speedX = float(TROX::Utils::GetCosmeticRandomInt(-300, 300));
    speedY = float(TROX::Utils::GetCosmeticRandomInt(500, 1000));
    acceleration = float(TROX::Utils::GetCosmeticRandomInt(-90, -60));
    isInitSuccess = true;
}

void BallExplosePiece::OnStarted() {
    // Nothing but the screen shows a shard's flight, and nothing reads it: without a screen
    // (headless sessions) the shards stay where they are, their burst still moves.
    if (!GetRuntime().GetRenderer())
        SetEnabled(false);
}

void BallExplosePiece::Tick() {
    if (!isInitSuccess || GetNode().LocalPosition().y <= LOWEST_Y)
        return;
    const float dt = DeltaTime();
    // The pull is per frame, as the shards were tuned at 60 frames per second.
    speedY += acceleration;
    engine::Vec3 p = GetNode().LocalPosition();
    p.x += speedX * dt;
    p.y += speedY * dt;
    GetNode().SetLocalPosition(p);
    const engine::Color c = pieceSprite->GetColor();
    pieceSprite->SetColor(c.WithAlpha(c.a - FADE_PER_SECOND * dt));
}

}  // namespace GAME
