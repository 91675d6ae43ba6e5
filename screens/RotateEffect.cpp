/*
 * Waits, then turns the node a little each frame through a tween, once or in a loop.
 */
#include "screens/RotateEffect.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

engine::Routine RotateEffect::Spin() {
    engine::Node& target = image ? *image : GetNode();
    do {
        co_await engine::Seconds{startDelay};
        co_await Tween::Over(duration, [this, &target](float t) {
            // The ease scales the speed, not the angle: at an ease of 0.5 the default 1000 turns
            // at 500 degrees per second.
            target.SetLocalRotation(target.LocalRotation() +
                                    DeltaTime() * maxRotationSpeed * Easing::EaseInOutQuad(t));
        });
    } while (loopEffect);
}

}  // namespace TROX
