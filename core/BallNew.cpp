#include "core/BallNew.h"

#include "core/Config.h"
#include "core/GameBallNew.h"
#include "core/GameManager.h"
#include "core/GameUtils.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
// Past this local y the ball has left over the top of the screen.
constexpr float ESCAPE_Y = 1000;
}  // namespace

void BallNew::Init(GameManager* manager, int color_, float speed_) {
    gameManager = manager;
    gameBallNew = manager->gameBallNew;
    color = color_;
    speed = speed_;
    Reset();
    InitSprite();
}

void BallNew::Reset() {
    addX = TROX::Utils::GetRandomBoolean() ? 1 : -1;
    addY = 1;
}

void BallNew::InitSprite() {
    if (ballSprite && std::size_t(color) < ballSpriteFrames.size()) {
        ballSprite->SetSprite(ballSpriteFrames[std::size_t(color)]);
    }
}

void BallNew::Tick() {
    // Flies in every phase; the shots find it, it tests no contacts of its own.
    engine::Node& node = GetNode();
    const float h = DeltaTime() / float(Config::NUMBER_CHECK_COLLISION);
    for (int i = 0; i < Config::NUMBER_CHECK_COLLISION; ++i) {
        GameUtils::MoveAndBounce(node, addX * speed * h, addY * speed * h, addX);
    }
    if (node.LocalPosition().y > ESCAPE_Y) {
        gameBallNew->BallNewFinish();
        // Not pooled: only hits and resets give moving balls back.
        node.Destroy();
    }
}

}  // namespace GAME
