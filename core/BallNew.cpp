#include "core/BallNew.h"

#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/Utils.h"

namespace GAME {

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

void BallNew::Update() {}

}  // namespace GAME
