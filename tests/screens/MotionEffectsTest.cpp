/*
 * Runs visual effects on a headless runtime and checks the alpha, scale or rotation they leave on
 * a node at chosen times. Each test builds an EffectFixture, adds a component to its hidden node,
 * sets any fields, and then calls Show, which starts the time that the later checks count from.
 * RunUntil steps frame by frame up to a time after that moment, and its callback can watch values
 * between the checks, such as peaks or first changes. Values are seen just at frame ends, so times
 * are chosen a little before or after an expected change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "screens/ButtonScaleEffect.h"
#include "screens/ChangeOpacityWithCanvasGroup.h"
#include "screens/FadeEffect.h"
#include "screens/FadeEfffectPingpong.h"
#include "screens/OneStarEffect.h"
#include "screens/RotateEffect.h"
#include "screens/RotateEffectPingPong.h"
#include "screens/ScaleEffect.h"
#include "screens/ScreenTest.h"
#include "screens/ShakeEffect.h"
#include "screens/StarEffect.h"
#include "support/HeadlessRuntime.h"

using screens_test::LogLines;

namespace {

constexpr float FRAME = 1.0f / 60;

// A node that starts hidden, so that an effect's fields can be set before it first shows.
struct EffectFixture {
    testing_support::HeadlessRuntime rt;
    engine::Node* node = nullptr;
    double shownAt = 0;

    EffectFixture() {
        node = rt.Scene().CreateNode("Effect");
        node->SetActiveFlag(false);
    }
    void Show() {
        node->SetActiveFlag(true);
        // Taken again at each Show, so hiding the node and showing it once more restarts the time
        // that RunUntil counts.
        shownAt = Now();
    }
    double Now() { return rt.Runtime().GetClock().RunningSeconds(); }
    double SinceShown() { return Now() - shownAt; }
    // Runs frames until `seconds` after the node was shown, calling sample after each.
    void RunUntil(double seconds, const std::function<void(double t)>& sample = {}) {
        // The target is measured from Show, not from the last call: RunUntil(2) followed by
        // RunUntil(2.45) runs 0.45 s more. The small slack keeps a rounding error in the clock
        // from adding a frame when the target is already reached.
        while (SinceShown() < seconds - 1e-6) {
            rt.Frames(1);
            if (sample)
                sample(SinceShown());
        }
    }
};

}  // namespace

TEST(StarEffect, LightsItsStarsWithShrinkingGaps) {
    EffectFixture f;
    auto* effect = f.node->AddComponent<TROX::StarEffect>();
    for (int i = 0; i < 4; ++i)
        effect->stars.push_back(f.rt.Scene().CreateNode("Star", f.node));
    f.Show();
    for (engine::Node* star : effect->stars)
        EXPECT_EQ(star->GroupAlpha(), 0);
    // -1 marks a star not yet seen lit, so just its first frame with alpha above 0 is recorded.
    std::vector<double> lit(4, -1);
    f.RunUntil(4, [&](double t) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (lit[i] < 0 && effect->stars[i]->GroupAlpha() > 0)
                lit[i] = t;
        }
    });
    // The gaps after the first star are 0.5, 0.4 and 0.32 s, each 0.8 of the one before: 1.9 +
    // 0.32 = 2.22.
    const double expected[] = {1.0, 1.5, 1.9, 2.22};
    // A star that lights between two frames is noticed at the next one, up to a frame late; the
    // extra tenth absorbs rounding.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(lit[i], expected[i], 1.1 * FRAME) << "star " << i;
    for (engine::Node* star : effect->stars) {
        EXPECT_EQ(star->GroupAlpha(), 1);
        EXPECT_EQ(star->LocalScale().x, 1);
    }
}

TEST(ShakeEffect, SwingsFourTimesEitherSideInTwoSecondsThenRests) {
    EffectFixture f;
    f.node->AddComponent<TROX::ShakeEffect>();
    f.Show();
    float lowest = 0, highest = 0;
    int peaks = 0;
    float before = 0, last = 0;
    f.RunUntil(2, [&](double) {
        const float angle = f.node->LocalRotation();
        // A top is recognised one frame late, when the angle has dropped again: last must exceed
        // both its neighbours. The limit of 25 leaves out smaller bumps, so a swing has to come
        // near 30 to count.
        if (last > before && last > angle && last > 25)
            ++peaks;
        before = last;
        last = angle;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    });
    EXPECT_EQ(peaks, 4);
    EXPECT_NEAR(highest, 30, 0.5f);
    EXPECT_NEAR(lowest, -30, 0.5f);
    f.RunUntil(2.45);
    EXPECT_EQ(f.node->LocalRotation(), 0) << "at rest";
    f.RunUntil(2.6);
    EXPECT_NE(f.node->LocalRotation(), 0) << "and again";
}

TEST(ScaleEffect, GrowsPastItsSizeSettlesWaitsAndShrinksSwellingFirst) {
    EffectFixture f;
    f.node->AddComponent<TROX::ScaleEffect>();
    f.Show();
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 0.2f);
    // At 60 frames a second this stops after 59 frames, at about 0.983 s, the last frame before
    // the delay of one second ends.
    f.RunUntil(0.97);
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 0.2f) << "the start delay";
    float peak = 0;
    // The peak must be sampled during the run, because the scale is back at exactly 2 by the time
    // it ends.
    f.RunUntil(3.02, [&](double) { peak = std::max(peak, f.node->LocalScale().x); });
    EXPECT_NEAR(peak, 2.2f, 0.01f);
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 2);
    f.RunUntil(3.98);
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 2) << "waits before shrinking";
    // Cleared so that the overshoot of the growth can't satisfy the check on the shrinking.
    peak = 0;
    f.RunUntil(6.02, [&](double) { peak = std::max(peak, f.node->LocalScale().x); });
    EXPECT_NEAR(peak, 2.2f, 0.01f) << "swells before it shrinks";
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 0.2f);
}

TEST(OneStarEffect, WithoutATemplateLogsItsErrorAndMakesNothing) {
    EffectFixture f;
    LogLines log(f.rt.Runtime());
    f.node->AddComponent<TROX::OneStarEffect>();
    f.Show();
    f.RunUntil(3);
    // One line after three seconds of frames shows that the error is not logged again on later
    // frames.
    EXPECT_EQ(log.Count("OneStarEffect"), 1);
    EXPECT_EQ(f.node->ChildCount(), 0u);
}

TEST(OneStarEffect, SparklesAllOverTheScreenAndEachSparkleGoesAway) {
    EffectFixture f;
    auto* effect = f.node->AddComponent<TROX::OneStarEffect>();
    effect->minActiveStars = 6;
    effect->starTemplate = [](engine::Scene& scene) {
        engine::Node* star = scene.CreateNode("Star");
        star->AddComponent<engine::Image>();
        return star;
    };
    f.Show();
    std::size_t most = 0;
    bool onScreen = true, spun = false;
    f.RunUntil(7, [&](double) {
        most = std::max(most, f.node->ChildCount());
        for (const engine::Node* star : f.node->Children()) {
            const engine::Vec3 p = star->WorldPosition();
            // Half of 720 by 1280 on either side of the origin. The &= keeps a single miss from
            // being overwritten by later sparkles.
            onScreen &= std::abs(p.x) <= 360 && std::abs(p.y) <= 640;
            spun |= star->LocalRotation() >= 360;
        }
    });
    // Also proves that the loop above saw sparkles; onScreen starts true and would stay so with
    // none.
    EXPECT_GE(most, 2u);
    EXPECT_TRUE(onScreen);
    EXPECT_TRUE(spun);
    EXPECT_EQ(f.node->ChildCount(), 0u) << "every sparkle is destroyed at its end";
}

TEST(ButtonScaleEffect, GrowsWhileHeldAndShrinksBackOnRelease) {
    EffectFixture f;
    f.node->AddComponent<engine::Image>()->SetRaycastTarget(true);
    auto* button = f.node->AddComponent<engine::Button>();
    f.node->AddComponent<TROX::ButtonScaleEffect>();
    f.Show();
    button->OnPointerDown({});
    // Three frames are 0.05 s, part of the way; after four more, about 0.12 s in all, the growth
    // must be complete.
    f.rt.Frames(3);
    const float midway = f.node->LocalScale().x;
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, 1.2f);
    f.rt.Frames(4);
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 1.2f);
    button->OnPointerUp({});
    f.rt.Frames(7);
    EXPECT_FLOAT_EQ(f.node->LocalScale().x, 1);
}

TEST(AlphaEffects, FadeOnTheirTimesAndOnlyWhereTheyMay) {
    {
        EffectFixture f;
        f.node->AddComponent<GAME::FadeEffect>();
        f.Show();
        f.RunUntil(0.97);
        EXPECT_EQ(f.node->GroupAlpha(), 0);
        f.RunUntil(2);
        EXPECT_NEAR(f.node->GroupAlpha(), 0.5f, 0.02f) << "halfway, eased in and out";
        f.RunUntil(3.05);
        EXPECT_EQ(f.node->GroupAlpha(), 1);
    }
    {
        EffectFixture f;
        f.node->AddComponent<GAME::FadeEfffectPingpong>()->loopEffect = true;
        f.Show();
        f.RunUntil(3);
        EXPECT_NEAR(f.node->GroupAlpha(), 1, 1e-3f);
        f.RunUntil(5.02);
        EXPECT_NEAR(f.node->GroupAlpha(), 0, 1e-3f) << "and back down without a pause";
        // One second into the second rise, which shows that the loop carries on after a full
        // cycle.
        f.RunUntil(6);
        EXPECT_GT(f.node->GroupAlpha(), 0.4f);
    }
    {
        EffectFixture f;
        f.node->AddComponent<TROX::ChangeOpacityWithCanvasGroup>();
        f.Show();
        f.RunUntil(4);
        EXPECT_FALSE(f.node->HasAlphaGroup()) << "it adds no alpha group";
    }
}

TEST(RotateEffectPingPong, TurnsTheShortWayBetweenItsAnglesAndOnlyWhileLooping) {
    EffectFixture f;
    auto* swing = f.node->AddComponent<GAME::RotateEffectPingPong>();
    swing->loop = true;
    f.Show();
    f.RunUntil(3, [&](double) {
        EXPECT_EQ(std::fmod(f.node->LocalRotation(), 360.0f), 0) << "0 and 360 are one angle";
    });

    // Hiding the node lets the second Show start the effect afresh with the new angles.
    f.node->SetActiveFlag(false);
    f.node->SetLocalRotation(0);
    swing->angleStart = -20;
    swing->angleEnd = 20;
    f.Show();
    f.RunUntil(0.5);
    // The first leg starts from the node's own rotation, 0, and not from angleStart: halfway from
    // 0 to 20 is 10, while halfway from -20 would be 0.
    EXPECT_NEAR(f.node->LocalRotation(), 10, 0.6f) << "smoothstep is halfway at half time";
    f.RunUntil(1.3);
    EXPECT_EQ(f.node->LocalRotation(), 20);
    f.RunUntil(2.55);
    EXPECT_EQ(f.node->LocalRotation(), -20) << "back through 0, not round the long way";
}

TEST(RotateEffect, SpinsUpForItsDurationAfterTheDelayThenStops) {
    EffectFixture f;
    f.node->AddComponent<TROX::RotateEffect>();
    f.Show();
    f.RunUntil(0.97);
    EXPECT_EQ(f.node->LocalRotation(), 0);
    f.RunUntil(5.05);
    // The speed averages half its top over the spin: 1000 / 2 degrees a second for 4 s.
    const float turned = f.node->LocalRotation();
    // One frame at top speed turns 1000 / 60, about 17 degrees, so the tolerance is roughly a
    // frame and a half. The angle is not wrapped at 360, which lets the total be read directly.
    EXPECT_NEAR(turned, 2000, 25);
    f.RunUntil(6);
    EXPECT_EQ(f.node->LocalRotation(), turned);
}
