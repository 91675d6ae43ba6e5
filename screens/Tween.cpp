/*
 * Advances values by the runtime clock, one step per frame, in routines that others await. Fade
 * builds on the general Over, while ScaleTo has its own loop.
 */
#include "screens/Tween.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"

namespace TROX {

namespace {

float FrameDelta() {
    return engine::Runtime::Current().GetClock().DeltaTime();
}

}  // namespace

engine::Routine Tween::Over(float duration, std::function<void(float ratio)> step) {
    float elapsed = 0;
    // A duration of 1 with frames of 0.4 gives ratios 0.4, 0.8, 1.2. With a duration of zero the
    // step never runs.
    while (elapsed < duration) {
        elapsed += FrameDelta();
        step(elapsed / duration);
        co_await engine::NextFrame{};
    }
}

engine::Routine Tween::Fade(engine::Node& node, float to, float duration) {
    const float from = node.GroupAlpha();
    // The node is held by reference, so it must outlive the fade.
    co_await Over(duration, [&node, from, to](float t) {
        node.SetGroupAlpha(from + Easing::EaseInOutQuad(t) * (to - from));
    });
    node.SetGroupAlpha(to);
}

engine::Routine Tween::ScaleTo(engine::Node& node, engine::Vec3 to, float duration,
                               Easing::Curve curve) {
    const engine::Vec3 from = node.LocalScale();
    float time = 0;
    while (time < duration) {
        // Clamped before the curve, so the curve gets no ratio outside 0 to 1.
        node.SetLocalScale(from + (to - from) * curve(Easing::Clamp01(time / duration)));
        co_await engine::NextFrame{};
        time += FrameDelta();
    }
    node.SetLocalScale(to);
}

}  // namespace TROX
