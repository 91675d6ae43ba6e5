/*
 * Scales the node through a peak to an end size, then flips the direction for the next cycle. The
 * scale found on enabling is the base that the animated factors multiply.
 */
#include "screens/ScaleEffect.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

void ScaleEffect::OnEnabled() {
    increasing = true;
    // Read before the next line overwrites the scale, or the base would be lost.
    originalScale = GetNode().LocalScale();
    GetNode().SetLocalScale(minScale);
    StartRoutine(Pulse());
}

engine::Routine ScaleEffect::Pulse() {
    engine::Node& node = GetNode();
    const float peak = maxScale + overshootScale;
    do {
        co_await engine::Seconds{startDelay};
        const float from = increasing ? minScale : maxScale;
        const float to = increasing ? maxScale : minScale;
        const engine::Vec3 original = originalScale;
        // The first half of the cycle reaches the peak, the second half settles on the end.
        co_await Tween::Over(duration, [&node, from, to, peak, original](float t) {
            // The ease is 0.5 at half time, so both halves meet at the peak. With the defaults a
            // growing cycle goes 0.2, 2.2, 2 and a shrinking one 2, 2.2, 0.2.
            const float e = Easing::EaseInOutQuad(t);
            const float value = t < 0.5f ? from + (peak - from) * Easing::Clamp01(2 * e)
                                         : peak + (to - peak) * Easing::Clamp01(2 * (e - 0.5f));
            node.SetLocalScale(original * value);
        });
        // The tween's last ratio need not be exactly 1, so the end size is set outright.
        node.SetLocalScale(originalScale * to);
        increasing = !increasing;
    } while (loopEffect);
    node.SetLocalScale(maxScale);
}

}  // namespace TROX
