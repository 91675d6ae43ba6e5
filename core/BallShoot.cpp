#include "core/BallShoot.h"

#include "ads/Common.h"
#include "core/Config.h"
#include "core/FieldGeometry.h"
#include "core/GameBall.h"
#include "core/GameBallNew.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameUtils.h"
#include "core/Music.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/PositionUtils.h"

namespace GAME {

namespace {
// Above this local y a shot has left the top of the play area.
constexpr float LEAVE_Y = 2000;
}  // namespace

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
    highLight = false;
    InitSprite();
}

void BallShoot::ShowHighLight(bool on) {
    highLight = on;
    InitSprite();
}

// The egg image follows the colour and the highlight; a bomb shows only its own art. The bomb
// leaves the icon node visible with whatever it held: the bomb art is drawn over it.
void BallShoot::InitSprite() {
    const bool bomb = type == Config::BALL_TYPE_BOM;
    const std::size_t frame = std::size_t(color);
    if (ballSprite) {
        if (frame < ballSpriteFrames.size())
            ballSprite->SetSprite(ballSpriteFrames[frame]);
        ballSprite->GetNode().SetActiveFlag(!bomb && !highLight);
    }
    if (ballHighScoreSprite) {
        if (frame < ballHighLightSpriteFrames.size()) {
            ballHighScoreSprite->SetSprite(ballHighLightSpriteFrames[frame]);
        }
        ballHighScoreSprite->GetNode().SetActiveFlag(!bomb && highLight);
    }
    if (bomNode)
        bomNode->SetActiveFlag(bomb);
    if (typeSprite) {
        const int icon = icons.For(type);
        if (icon)
            typeSprite->SetSprite(icon);
        typeSprite->GetNode().SetActiveFlag(bomb || icon != 0);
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

void BallShoot::Tick() {
    if (GetNode().LocalPosition().y > LEAVE_Y) {
        // Missed everything: recycled without score or combo change.
        gameNodePool->PutBallShoot(&GetNode());
        return;
    }
    if (!IsMoving())
        return;
    const float h = FieldGeometry::SubStepTime(DeltaTime());
    // The field holds still through the sub-steps of one frame: only this shot's own hit would
    // change it, and a hit ends the flight.
    const float lowestEgg = gameBall->GetLowestBallPosition();
    for (int i = 0; i < Config::NUMBER_CHECK_COLLISION && IsMoving(); ++i) {
        UpdateMoveByDeltaAndCheckCollision(h, lowestEgg);
    }
}

void BallShoot::UpdateMoveByDeltaAndCheckCollision(float h, float lowestEgg) {
    GameUtils::MoveAndBounce(GetNode(), FieldGeometry::SubStepMove(addX, h),
                             FieldGeometry::SubStepMove(addY, h), addX);
    if (IsCollisionBallNew())
        return;
    CheckCollisionBall(lowestEgg);
}

bool BallShoot::IsCollisionBallNew() {
    engine::Node* ballNewNode = gameBallNew->GetBallNewNode();
    if (!ballNewNode)
        return false;
    // The moving ball is measured on screen, in pixels.
    const engine::Vec3 shot = TROX::PositionUtils::GetScreenPositionFromWorld(GetNode());
    const engine::Vec3 target = TROX::PositionUtils::GetScreenPositionFromWorld(*ballNewNode);
    if (TROX::PositionUtils::GetDistanceTwoPosition(shot, target) >
        Config::BALL_SIZE_COLLISION_NEW) {
        return false;
    }
    SetSpeed(0, 0);
    gameBall->AddScore(ballNewNode, TROX::Common::BallNewScore(), 0);
    gameBallNew->BallCollision(&GetNode());
    gameNodePool->PutBallShoot(&GetNode());
    music->PlayExplose();
    music->PlayEggNewExplose();
    return true;
}

void BallShoot::CheckCollisionBall(float lowestEgg) {
    engine::Vec3 p = GetNode().LocalPosition() + GetNode().Parent()->LocalPosition();
    p.z = 0;
    // Still below the reach of every egg: most of a flight, turned away without a walk.
    if (FieldGeometry::BelowReach(p, lowestEgg))
        return;
    // The first field ball in child order within reach wins, not the nearest one.
    engine::Node* touched = nullptr;
    for (engine::Node* ball : gameBall->GetListBallNodeChildren()) {
        if (FieldGeometry::Touches(p, ball->LocalPosition())) {
            touched = ball;
            break;
        }
    }
    if (!touched)
        return;
    SetSpeed(0, 0);
    gameBall->BallShootCollision(&GetNode(), touched);
    gameNodePool->PutBallShoot(&GetNode());
}

}  // namespace GAME
