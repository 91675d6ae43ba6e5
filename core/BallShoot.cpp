#include "core/BallShoot.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace GAME {

void BallShoot::Init(GameManager* manager, int color_, std::string_view type_) {
    gameManager = manager;
    gameBall = manager->gameBall;
    gameNodePool = manager->gameNodePool;
    gameBallNew = manager->gameBallNew;
    music = manager->music;
    color = color_;
    type.assign(type_.data(), type_.size());
    addX = 0;
    addY = 0;
    InitSprite();
}

void BallShoot::ShowHighLight(bool on) {
    if (ballHighScoreSprite) ballHighScoreSprite->GetNode().SetActive(on);
    if (ballSprite) ballSprite->GetNode().SetActive(!on);
}

void BallShoot::InitSprite() {
    if (bomNode) bomNode->SetActive(false);
    if (ballSprite && std::size_t(color) < ballSpriteFrames.size()) {
        ballSprite->SetSprite(ballSpriteFrames[std::size_t(color)]);
    }
    if (ballHighScoreSprite && std::size_t(color) < ballHighLightSpriteFrames.size()) {
        ballHighScoreSprite->SetSprite(ballHighLightSpriteFrames[std::size_t(color)]);
    }
}

void BallShoot::SetSpeed(float x, float y) {
    addX = x;
    addY = y;
}

void BallShoot::SetColor(int c) {
    color = c;
    InitSprite();
}

void BallShoot::SetType(std::string_view t) {
    type.assign(t.data(), t.size());
    InitSprite();
}

void BallShoot::Reset() {
    addX = 0;
    addY = 0;
}

void BallShoot::Update() {}
void BallShoot::UpdateMoveByDeltaAndCheckCollision(float) {}
bool BallShoot::IsCollisionBallNew() { return false; }
void BallShoot::CheckCollisionBall() {}

}  // namespace GAME
