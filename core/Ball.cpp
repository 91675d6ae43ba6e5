#include "core/Ball.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace GAME {

void Ball::Init(GameManager* manager, int color_, std::string_view type_, int numberSpawn_) {
    gameManager = manager;
    gameBall = manager->gameBall;
    color = color_;
    type.assign(type_.data(), type_.size());
    numberSpawn = numberSpawn_;
    Reset();
    InitSprite();
}

void Ball::Reset() {
    StopAllRoutines();
    GetNode().SetLocalScale(1);
    if (ballSprite) {
        ballSprite->SetColor({1, 1, 1, 1});
        ballSprite->GetNode().SetGroupAlpha(1);
    }
    bonus = false;
}

int Ball::IconFor(std::string_view t) const {
    if (t == Config::BALL_TYPE_X2) return x2SpriteFrame;
    if (t == Config::BALL_TYPE_X3) return x3SpriteFrame;
    if (t == Config::BALL_TYPE_X4) return x4SpriteFrame;
    if (t == Config::BALL_TYPE_SCORE_5) return score5SpriteFrame;
    if (t == Config::BALL_TYPE_SCORE_10) return score10SpriteFrame;
    if (t == Config::BALL_TYPE_SCORE_15) return score15SpriteFrame;
    if (t == Config::BALL_TYPE_SCORE_20) return score20SpriteFrame;
    if (t == Config::BALL_TYPE_UP) return upSpriteFrame;
    return 0;
}

void Ball::InitSprite() {
    if (ballSprite && color >= 0 && std::size_t(color) < ballSpriteFrames.size()) {
        ballSprite->SetSprite(ballSpriteFrames[std::size_t(color)]);
    }
    if (bomNode) bomNode->SetActive(false);
    if (typeSprite) {
        const int icon = IconFor(type);
        typeSprite->GetNode().SetActive(icon != 0);
        if (icon) typeSprite->SetSprite(icon);
    }
}

void Ball::UpdatePosition(float deltaPosition) {
    engine::Vec3 p = GetNode().LocalPosition();
    p.y += deltaPosition;
    GetNode().SetLocalPosition(p);
}

void Ball::ShowEffectTwinkling() {}
void Ball::HideEffectTwinkling() {}
void Ball::ShowEffectBonus() {}
void Ball::HideEffectBonus() {}
engine::Routine Ball::Twinkle() { co_return; }
engine::Routine Ball::BonusEffect() { co_return; }
engine::Routine Ball::DelayBonusHide() { co_return; }

}  // namespace GAME
