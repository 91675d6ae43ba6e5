/*
 * Plays timed sparkles with one routine per star. Burst makes the stars and starts a Sparkle for
 * each, and both work on the stars list: Sparkle removes its own entry when it ends, while
 * ClearStars stops and destroys whatever is still listed before a new round.
 */
#include "screens/OneStarEffect.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/Utils.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

void OneStarEffect::OnEnabled() {
    if (!starTemplate) {
        GetRuntime().GetLog().Error("OneStarEffect: no star template, no stars");
        return;
    }
    StartRoutine(Burst());
}

engine::Routine OneStarEffect::Burst() {
    do {
        co_await engine::Seconds{startDelay};
        ClearStars();
        for (int i = 0; i < minActiveStars; ++i) {
            engine::Node* star = MakeStar();
            // Listed before its routine starts, so the entry is there for Sparkle to erase; the id
            // follows once the routine exists.
            stars.push_back({star, {}});
            stars.back().animation = StartRoutine(Sparkle(*star));
            co_await engine::Seconds{GetRuntime().GetCosmeticRandom().Range(0.0f, MAX_GAP)};
        }
    } while (loopEffect);
}

engine::Node* OneStarEffect::MakeStar() {
    // A random screen pixel, counted from the centre of the screen, in world units.
    const engine::Camera& camera = GetRuntime().GetCamera();
    const int w = camera.ScreenWidth(), h = camera.ScreenHeight();
    const float x = float(Utils::GetCosmeticRandomInt(-w / 2, w / 2 - 1));
    const float y = float(Utils::GetCosmeticRandomInt(-h / 2, h / 2 - 1));
    engine::Node* star = starTemplate(GetScene());
    star->SetWorldPosition({x / camera.Scale(), y / camera.Scale(), 0});
    star->SetParent(&GetNode(), true);
    return star;
}

engine::Routine OneStarEffect::Sparkle(engine::Node& star) {
    engine::Random& random = GetRuntime().GetCosmeticRandom();
    // Width and height are drawn separately, so a star may start stretched, say 0.3 by 1.2, and
    // evens out as it grows to the peak.
    const engine::Vec3 initial{random.Range(minScale, maxScale), random.Range(minScale, maxScale),
                               1};
    const engine::Vec3 peak{maxScale, maxScale, 1};
    const engine::Vec3 rest{1, 1, 1};
    // Each fade takes half the time: with the defaults 0.5 s in, 1 s of spin and 0.5 s out.
    const float half = fadeDuration * 0.5f;
    star.SetGroupAlpha(0);
    star.SetLocalScale(initial);
    co_await Tween::Over(half, [&star, initial, peak](float t) {
        t = Easing::Clamp01(t);
        star.SetGroupAlpha(t);
        star.SetLocalScale(initial + (peak - initial) * t);
    });
    star.SetGroupAlpha(1);
    star.SetLocalScale(peak);

    const engine::Clock& clock = GetRuntime().GetClock();
    const double spinStart = clock.RunningSeconds();
    float spin = 0;
    while (spin < 1) {
        // Progress comes from elapsed time, not from frames: 0.25 s into a 1 s spin is 180
        // degrees.
        spin = Easing::Clamp01(float((clock.RunningSeconds() - spinStart) / rotateDuration));
        star.SetLocalRotation(spin * SPIN_DEGREES);
        co_await engine::NextFrame{};
    }
    star.SetLocalRotation(SPIN_DEGREES);

    co_await Tween::Over(half, [&star, peak, rest](float t) {
        t = Easing::Clamp01(t);
        star.SetGroupAlpha(1 - t);
        star.SetLocalScale(peak + (rest - peak) * t);
    });
    star.SetGroupAlpha(0);
    star.SetLocalScale(rest);
    // The entry goes before the node does, so ClearStars cannot stop or destroy this star a second
    // time.
    std::erase_if(stars, [&star](const Star& s) { return s.node == &star; });
    star.Destroy();
}

void OneStarEffect::ClearStars() {
    for (const Star& star : stars) {
        // Stopped first, because the routine holds a reference to the node destroyed next.
        StopRoutine(star.animation);
        star.node->Destroy();
    }
    stars.clear();
}

}  // namespace TROX
