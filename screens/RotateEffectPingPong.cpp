/*
 * Alternates turns towards the end and start angles with a rest after each. Every turn begins from
 * the node's present angle, so it works from wherever the node stands.
 */
#include "screens/RotateEffectPingPong.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace GAME {

namespace {

// In [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and needs 360 added to become 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

void RotateEffectPingPong::OnEnabled() {
    // Leaves a single swing running; two would fight over the rotation.
    StopAllRoutines();
    StartRoutine(Swing());
}

engine::Routine RotateEffectPingPong::Swing() {
    while (loop) {
        co_await TurnTo(angleEnd);
        co_await engine::Seconds{delayBetweenPingPong};
        co_await TurnTo(angleStart);
        co_await engine::Seconds{delayBetweenPingPong};
    }
}

engine::Routine RotateEffectPingPong::TurnTo(float target) {
    engine::Node& node = GetNode();
    const float from = Wrap360(node.LocalRotation());
    // From 10 to 350 the difference is 340, which becomes -20, the shorter way. Angles 360 apart
    // give a turn of 0.
    float turn = Wrap360(target - from);
    if (turn > 180)
        turn -= 360;
    co_await TROX::Tween::Over(rotateDuration, [&node, from, turn](float t) {
        node.SetLocalRotation(from + turn * TROX::Easing::Smoothstep(TROX::Easing::Clamp01(t)));
    });
    // Lands on the exact angle as given, not wrapped.
    node.SetLocalRotation(target);
}

}  // namespace GAME
