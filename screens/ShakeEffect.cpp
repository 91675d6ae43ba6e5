/*
 * Swings the node around the rotation it had on enabling, following a sine wave, and puts it back
 * before each rest.
 */
#include "screens/ShakeEffect.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Tween.h"

namespace TROX {

void ShakeEffect::OnEnabled() {
    originalRotation = GetNode().LocalRotation();
    StartRoutine(Shake());
}

engine::Routine ShakeEffect::Shake() {
    engine::Node& node = GetNode();
    while (loopEffect) {
        co_await Tween::Over(duration, [this, &node](float t) {
            // t * duration is the time in seconds: the default 2 seconds at 2 swings per second
            // make 4 full waves.
            const float phase = t * duration * shakeSpeed * 2 * std::numbers::pi_v<float>;
            node.SetLocalRotation(originalRotation + shakeAngle * std::sin(phase));
        });
        // The wave may stop off centre, so the tilt is cleared here.
        node.SetLocalRotation(originalRotation);
        co_await engine::Seconds{restDuration};
    }
}

}  // namespace TROX
