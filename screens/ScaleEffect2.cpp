/*
 * Chains two scale tweens, up and down, with rests between them, in one routine that starts on
 * enabling. The start delay is waited once, before the first cycle.
 */
#include "screens/ScaleEffect2.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

engine::Routine ScaleEffect2::Breathe() {
    engine::Node& node = GetNode();
    co_await engine::Seconds{startDelay};
    for (;;) {
        // Set outright because the tween starts from whatever scale the node has.
        node.SetLocalScale(minScale);
        co_await Tween::ScaleTo(node, {maxScale, maxScale, maxScale}, duration, Easing::Smoothstep);
        co_await engine::Seconds{delay};
        co_await Tween::ScaleTo(node, {minScale, minScale, minScale}, duration, Easing::Smoothstep);
        co_await engine::Seconds{delay};
        if (!loopEffect)
            break;
        co_await engine::Seconds{delayLoop};
    }
}

}  // namespace TROX
