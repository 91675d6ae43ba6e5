/*
 * Hides the stars, then starts one pop routine per star from a sequencing routine. The pops are
 * not awaited, so neighbours can overlap; only the gaps between starts are timed here.
 */
#include "screens/StarEffect.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "screens/Tween.h"

namespace TROX {

namespace {
constexpr float START_SCALE = 0.5f;
constexpr float PEAK_SCALE = 1.5f;
}  // namespace

void StarEffect::OnEnabled() {
    for (engine::Node* star : stars)
        star->SetGroupAlpha(0);
    StartRoutine(LightStars());
}

engine::Routine StarEffect::LightStars() {
    co_await engine::Seconds{startDelay};
    for (;;) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            StartRoutine(PopStar(*stars[i]));
            // The default gaps run 0.5, 0.4, 0.32 seconds. The last star has none after it.
            if (i + 1 < stars.size())
                co_await engine::Seconds{delayBetweenStars * std::pow(GAP_FACTOR, float(i))};
        }
        if (!loopEffect)
            break;
        co_await engine::Seconds{startDelay};
    }
}

engine::Routine StarEffect::PopStar(engine::Node& star) {
    star.SetLocalScale(START_SCALE);
    star.SetGroupAlpha(0);
    co_await Tween::Over(scaleDuration, [this, &star](float t) {
        // The curve runs once for each half: 0.5 up to 1.5, then down to 1. With a linear curve, t
        // = 0.25 gives a scale of 1 on the way up.
        const float scale =
            t < 0.5f ? START_SCALE + (PEAK_SCALE - START_SCALE) * Easing::Clamp01(scaleCurve(2 * t))
                     : PEAK_SCALE + (1 - PEAK_SCALE) * Easing::Clamp01(scaleCurve(2 * (t - 0.5f)));
        star.SetLocalScale(scale);
        star.SetGroupAlpha(Easing::Clamp01(opacityCurve(t)));
    });
    // Sets the final size and full alpha whatever the curves gave at the end.
    star.SetLocalScale(1);
    star.SetGroupAlpha(1);
}

}  // namespace TROX
