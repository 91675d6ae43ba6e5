/*
 * Dresses a field egg from its colour index and type, then animates it with routines: a looping
 * fade of the egg, or a looping pulse of the whole ball with a timed expiry. Both effects share
 * the ball's one set of routines, and each call that shows or hides one stops that whole set
 * first, so one effect replaces the other. Init has to come before a bonus, whose expiry reports
 * to the gameBall stored there.
 */
#include "core/Ball.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameBall.h"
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

void Ball::InitSprite() {
    // A colour outside the frame list, negative included, leaves the image as it was.
    if (ballSprite && color >= 0 && std::size_t(color) < ballSpriteFrames.size()) {
        ballSprite->SetSprite(ballSpriteFrames[std::size_t(color)]);
    }
    if (bomNode)
        bomNode->SetActiveFlag(false);
    if (typeSprite) {
        // An icon of 0 hides the node and leaves its old image in place.
        const int icon = icons.For(type);
        typeSprite->GetNode().SetActiveFlag(icon != 0);
        if (icon)
            typeSprite->SetSprite(icon);
    }
}

engine::Node& Ball::EggNode() const {
    return ballSprite ? ballSprite->GetNode() : GetNode();
}

void Ball::ShowEffectTwinkling() {
    StopAllRoutines();
    EggNode().SetGroupAlpha(1);
    StartRoutine(Twinkle());
}

void Ball::HideEffectTwinkling() {
    // Also ends a bonus pulse and expiry; the mark itself stays.
    StopAllRoutines();
    EggNode().SetGroupAlpha(1);
}

void Ball::ShowEffectBonus() {
    bonus = true;
    StopAllRoutines();
    // A pulse cut off part way leaves the scale between 0.8 and 1.2, so the new one starts again
    // from 1.
    GetNode().SetLocalScale(1);
    StartRoutine(BonusEffect());
    StartRoutine(DelayBonusHide());
}

void Ball::HideEffectBonus() {
    StopAllRoutines();
    GetNode().SetLocalScale(1);
    bonus = false;
}

namespace {

// Steps t from 0 toward 1 by the frame delta, applying each value at the start of a frame, and
// applies 1 at the end, so that the animation always lands on its target.
template <class Apply>
engine::Routine Animate(const engine::Component& owner, float duration, Apply apply) {
    float elapsed = 0;
    // With a duration of 0.2 and frames of 0.08, t takes 0, 0.4 and 0.8, then 1 once elapsed is
    // 0.24. A duration of zero applies 1 at once, without a wait.
    while (elapsed < duration) {
        apply(std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += owner.DeltaTime();
        co_await engine::NextFrame{};
    }
    apply(1.0f);
}

}  // namespace

engine::Routine Ball::FadeTo(float targetAlpha, float duration) {
    engine::Node& egg = EggNode();
    // Read when the fade begins, so each leg of Twinkle picks up from the alpha the last one left.
    const float start = egg.GroupAlpha();
    co_await Animate(*this, duration, [&egg, start, targetAlpha](float t) {
        egg.SetGroupAlpha(start + (targetAlpha - start) * t);
    });
}

engine::Routine Ball::ScaleOverTime(float toScale, float duration) {
    engine::Node& node = GetNode();
    const engine::Vec3 start = node.LocalScale();
    const engine::Vec3 target{toScale, toScale, toScale};
    co_await Animate(*this, duration, [&node, start, target](float t) {
        node.SetLocalScale(engine::Vec3::Lerp(start, target, t));
    });
}

engine::Routine Ball::Twinkle() {
    for (;;) {
        co_await FadeTo(TWINKLE_LOW_ALPHA, TWINKLE_FADE_TIME);
        co_await FadeTo(1, TWINKLE_FADE_TIME);
    }
}

engine::Routine Ball::BonusEffect() {
    for (;;) {
        co_await ScaleOverTime(BONUS_HIGH_SCALE, BONUS_PULSE_TIME);
        co_await ScaleOverTime(BONUS_LOW_SCALE, BONUS_PULSE_TIME);
    }
}

engine::Routine Ball::DelayBonusHide() {
    co_await engine::Seconds{Config::BALL_BONUS_TIME};
    // This stops the ball's routines, the running one among them, so no wait may come after it.
    HideEffectBonus();
    gameBall->StartTimeBonus();
}

}  // namespace GAME
