/*
 * Moves a banner across the screen in one routine: in, rest, a short step back, out, hidden. Each
 * slide starts where the last one ended.
 */
#include "screens/Toast.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace TROX {

void Toast::ShowToast(std::string_view message) {
    toastTransform->SetActiveFlag(true);
    toastText->SetText(message);
    // Ends the earlier message's routine, which would otherwise keep moving and finally hide the
    // new banner.
    StopAllRoutines();
    StartRoutine(Show());
}

engine::Routine Toast::Show() {
    const float width = float(GetRuntime().GetCamera().ScreenWidth());
    // One screen width to the left of the resting place.
    toastTransform->SetLocalPosition({-width, 0, 0});
    co_await SlideTo({0, 0, 0}, true);
    co_await engine::Seconds{duration};
    co_await SlideTo({BACKSTEP, 0, 0}, false);
    co_await SlideTo({width, 0, 0}, true);
    toastTransform->SetActiveFlag(false);
}

engine::Routine Toast::SlideTo(engine::Vec3 target, bool eased) {
    // A slide of 1080 units at the default speed takes 0.18 seconds. With no horizontal distance
    // the loop is skipped and the banner jumps to its target.
    const engine::Vec3 start = toastTransform->LocalPosition();
    // Only the horizontal distance sets the time.
    const float total = std::abs(target.x - start.x) / moveSpeed;
    float elapsed = 0;
    while (elapsed < total) {
        elapsed += DeltaTime();
        const float t = elapsed / total;
        toastTransform->SetLocalPosition(
            engine::Vec3::Lerp(start, target, eased ? easingCurve(t) : t));
        co_await engine::NextFrame{};
    }
    // The last step can overshoot, so the exact place is set here.
    toastTransform->SetLocalPosition(target);
}

}  // namespace TROX
