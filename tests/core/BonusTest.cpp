/*
 * Tests the timed bonus mark on the field's balls and the multiplier badges that stack up and run
 * out. The bonus tests load a small hand-made field, let the timer or a direct call mark a ball,
 * and then end the mark by expiry, explosion or fall; while a mark runs, the timer's target is 0.
 * The multiplier tests add badges to the stack directly and read back their product and their
 * places in the row. Frames last a sixtieth of a second, so times are counted in frames, with a
 * frame or two of margin around each limit. Random choices are checked by range or by counts over
 * many draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/BallX.h"
#include "core/GameEffect.h"
#include "core/GameEffectBonusFall.h"
#include "core/GameRandom.h"
#include "core/GameX.h"
#include "engine/Image.h"
#include "engine/Text.h"

using field_testing::Egg;
using field_testing::Field;
using field_testing::HALF;
using field_testing::Has;
using field_testing::Rising;
using nlohmann::json;

namespace {

int Marked(Field& f) {
    int marked = 0;
    for (std::size_t i = 0; i < f.Count(); ++i)
        marked += f.BallAt(i).IsBonus();
    return marked;
}

float Scale(Field& f, std::size_t i) {
    return f.Child(i).LocalScale().x;
}

// The bonus timer was started again within the last frame, with a whole 10 to 30 s.
bool TimerRestarted(Field& f) {
    // A stopped timer has a target of 0 and fails the lower bound, so this also tells a restarted
    // timer from a stopped one.
    const float target = f.Balls().GetTimeBonusTarget();
    return f.Balls().GetTimeBonus() <= 1.0f / 60 && target >= 10 && target <= 30 &&
           target == std::floor(target);
}

// Lets the bonus timer run out, then moves its mark onto ball i: the field as the timer leaves
// it, with the mark where the test wants it.
void MarkByTimer(Field& f, std::size_t i) {
    // Passing the whole target as elapsed time ends the wait in one call, whatever had already
    // run.
    f.Balls().UpdateBonus(f.Balls().GetTimeBonusTarget());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(f.Balls().GetTimeBonusTarget(), 0);
    // The timer marked a ball of its own choice, so the marks are cleared first. The timer itself
    // stays stopped, as it is while a mark runs.
    for (std::size_t b = 0; b < f.Count(); ++b) {
        if (f.BallAt(b).IsBonus())
            f.BallAt(b).HideEffectBonus();
    }
    f.BallAt(i).ShowEffectBonus();
}

// Anchor on the top line with two balls of colour 0 under it; a shot of colour 0 at (0, -14)
// completes the group. A ball of colour 2 hangs under the group and falls with it.
std::vector<GAME::BallDataItem> GroupUnderAnchor() {
    // Tests address these by index: 0 is the anchor, 1 and 2 the group, 3 the ball that hangs
    // below. The anchor has another colour, so the explosion leaves it in place.
    return {Egg(0, 100, 1, 1), Egg(-HALF, 43, 0), Egg(HALF, 43, 0), Egg(-65, -14, 2)};
}

}  // namespace

TEST(Bonus, RandomColoursAndBonusTypesAreUniform) {
    Field f;
    f.Load({Egg(0, 0, 0)}, 1, 5);
    GAME::GameRandom& random = *GAME::GameRandom::Instant();
    std::map<int, int> colours;
    for (int i = 0; i < 5000; ++i)
        ++colours[random.GetRandomBallColor()];
    ASSERT_EQ(colours.size(), 5u);
    for (const auto& [colour, n] : colours) {
        EXPECT_GE(colour, 0);
        EXPECT_LT(colour, 5);
        // 5000 draws over 5 colours make 1000 each, with a standard deviation of about 28, so 150
        // is more than five deviations.
        EXPECT_NEAR(n, 1000, 150) << colour;
    }
    std::map<std::string, int> types;
    for (int i = 0; i < 8000; ++i)
        ++types[std::string(random.GetRandomBallBonus())];
    // The number of types is checked before the loop below, because indexing the map there would
    // add a missing type with a count of 0.
    EXPECT_EQ(types.size(), 8u);
    for (const char* type : {"X2", "X3", "X4", "UP", "SCORE_5", "SCORE_10", "SCORE_15", "SCORE_20"})
        EXPECT_NEAR(types[type], 1000, 150) << type;
}

TEST(Bonus, TheFirstMarkComesTenToThirtyWholeSecondsOfPlayAfterTheFirstShot) {
    Field f;
    f.Load({Egg(0, 150, 0, 1), Egg(65, 150, 1, 1)}, 2, 3, Rising());
    f.game.Frames(60);
    f.Manager().StartGame();
    ASSERT_TRUE(TimerRestarted(f));
    // The target is a whole number of seconds, so the product is exact: 17 s make 1020 frames.
    const int frames = int(f.Balls().GetTimeBonusTarget()) * 60;

    f.game.Frames(frames / 2);
    // Neither pause nor READY counts.
    f.Manager().PauseGame();
    // This wait and the next are 10 s each, so counting either of them would show clearly in the
    // elapsed time.
    f.game.Frames(600);
    f.Manager().ReadyGame();
    f.game.Frames(600);
    f.Manager().ResumeGame();
    EXPECT_NEAR(f.Balls().GetTimeBonus(), float(frames / 2) / 60, 1e-3f);

    // This stops two frames short of the target. The three frames after it end one past the
    // target, which leaves room for rounding in the summed frame times.
    f.game.Frames(frames - frames / 2 - 2);
    EXPECT_EQ(Marked(f), 0);
    f.game.Frames(3);
    EXPECT_EQ(Marked(f), 1);
    EXPECT_EQ(f.Balls().GetTimeBonusTarget(), 0) << "the timer stops while the mark runs";
}

TEST(Bonus, AMarkPulsesForTenSecondsThenExpiresAndTheTimerStartsAgain) {
    Field f;
    f.LoadAndPlay({Egg(0, 150, 0, 1)}, 2, 3, Rising());
    // Marks the only ball at once, without waiting for the timer.
    f.Balls().SpawnBallBonus();
    ASSERT_TRUE(f.BallAt(0).IsBonus());
    EXPECT_FLOAT_EQ(Scale(f, 0), 1);
    f.game.Frames(5);
    // 0.15 s are 9 frames, so after 5 of them the scale is 1 + 0.2 * 5 / 9, about 1.11.
    EXPECT_NEAR(Scale(f, 0), 1 + 0.2f * 5 / 9, 0.01f) << "growing toward 1.2 over 0.15 s";
    // Both start outside the pulse's range, so the first sample replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 60; ++i) {
        f.game.Frames(1);
        low = std::min(low, Scale(f, 0));
        high = std::max(high, Scale(f, 0));
    }
    EXPECT_FLOAT_EQ(high, 1.2f);
    EXPECT_FLOAT_EQ(low, 0.8f);

    // 5 + 60 frames have already passed, so this stops at frame 598 of the 600 that make ten
    // seconds.
    f.game.Frames(600 - 65 - 2);
    EXPECT_TRUE(f.BallAt(0).IsBonus());
    f.game.Frames(3);
    EXPECT_FALSE(f.BallAt(0).IsBonus());
    EXPECT_FLOAT_EQ(Scale(f, 0), 1);
    EXPECT_TRUE(TimerRestarted(f));
}

TEST(Bonus, AMarkedBallThatExplodesAwardsABonusTypeAndOneThatFallsAwardsNothing) {
    struct Case {
        std::size_t marked;
        bool awarded;
    };
    // Ball 1 belongs to the group and explodes; ball 3 only hangs from it and falls.
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.marked);
        Field f;
        f.LoadAndPlay(GroupUnderAnchor(), 2);
        f.BallAt(c.marked).ShowEffectBonus();
        f.Dump();
        f.Land(0, "NORMAL", {0, -14, 0}, 2);
        const json d = f.Dump();
        ASSERT_EQ(d["balls"].size(), 1u);
        // The timer starts again in both cases, whether or not a bonus was awarded.
        EXPECT_TRUE(TimerRestarted(f));
        EXPECT_EQ(d["field"]["listBonus"].size(), c.awarded ? 1u : 0u);
        EXPECT_EQ(Has(d["sounds"], "PlayEggExplose"), c.awarded);
        EXPECT_EQ(f.Manager().gameEffect->gameEffectBonusFall->GetNode().ChildCount(),
                  c.awarded ? 1u : 0u);
        if (c.awarded) {
            EXPECT_EQ(f.Manager()
                          .gameEffect->gameEffectBonusFall->GetNode()
                          .Children()[0]
                          ->LocalPosition(),
                      (engine::Vec3{-HALF, 43, 0}))
                << "the icon falls from where the marked ball was";
        }
    }
}

TEST(Bonus, AMarkStoppedByAnExplosionElsewhereStaysUntilItsBallLeavesAndNoOtherMarkComes) {
    Field f;
    // A group to explode; a marked ball on the top line that the explosion leaves, and a high
    // ball that keeps new lines away while the field rises.
    std::vector<GAME::BallDataItem> balls = GroupUnderAnchor();
    balls.push_back(Egg(-195, 100, 2, 1));
    balls.push_back(Egg(195, 100 + 9 * field_testing::ROW, 2, 1));
    f.LoadAndPlay(balls, 2, 3, Rising());
    MarkByTimer(f, 4);
    f.game.Frames(5);
    const float frozen = Scale(f, 4);
    ASSERT_GT(frozen, 1);
    // The explosion ends every twinkle, and with them the pulse.
    f.Land(0, "NORMAL", f.Child(2).LocalPosition() + engine::Vec3{-HALF, -57, 0}, 2);
    // The anchor, the marked ball and the high ball are left, so the marked ball moves from index
    // 4 to index 1.
    ASSERT_EQ(f.Count(), 3u);
    EXPECT_EQ(f.Balls().GetTimeBonusTarget(), 0);
    // 40 s are longer than a mark's ten seconds and the timer's longest wait of 30, so either of
    // them, if still running, would show.
    f.game.Frames(60 * 40);
    EXPECT_TRUE(f.BallAt(1).IsBonus()) << "no expiry";
    EXPECT_FLOAT_EQ(Scale(f, 1), frozen) << "no pulse";
    EXPECT_EQ(f.Balls().GetTimeBonusTarget(), 0) << "the timer stays stopped";
    EXPECT_EQ(Marked(f), 1);

    f.Manager().StartGame();
    EXPECT_TRUE(TimerRestarted(f)) << "a new start restarts it even with the mark on";
}

TEST(Bonus, AMarkIsDrawnAmongTheUnmarkedBallsOnlyAndNoneWhenEveryBallIsMarked) {
    Field f;
    f.LoadAndPlay({Egg(-65, 150, 0, 1), Egg(0, 150, 1, 1), Egg(65, 150, 2, 1)}, 2);
    f.BallAt(1).ShowEffectBonus();
    std::array<int, 3> picked{};
    for (int i = 0; i < 300; ++i) {
        // The middle ball keeps its mark throughout, so each round adds one mark, to ball 0 or
        // ball 2, and the loop below takes it off again.
        f.Balls().SpawnBallBonus();
        ASSERT_EQ(Marked(f), 2);
        for (const std::size_t b : {0u, 2u}) {
            if (f.BallAt(b).IsBonus()) {
                ++picked[b];
                f.BallAt(b).HideEffectBonus();
            }
        }
    }
    // Each is expected 150 times with a standard deviation of about 9, so 40 is a wide margin.
    EXPECT_NEAR(picked[0], 150, 40);
    EXPECT_NEAR(picked[2], 150, 40);
    EXPECT_EQ(picked[0] + picked[2], 300);

    f.BallAt(0).ShowEffectBonus();
    f.BallAt(2).ShowEffectBonus();
    f.Balls().SpawnBallBonus();  // returns: there is nothing left to mark
    EXPECT_EQ(Marked(f), 3);
}

TEST(Multipliers, ABadgeJoinsTheStackAtItsSpotAndTheRunningFactorsMultiply) {
    Field f;
    GAME::GameX& stack = *f.Manager().gameX;
    EXPECT_EQ(stack.GetX(), 1);
    stack.AddX(2);
    engine::Node& first = *stack.GetNode().LastChild();
    EXPECT_EQ(first.LocalPosition(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(first.LocalScale(), (engine::Vec3{1, 1, 1}));
    auto* badge = first.FindComponent<GAME::BallX>();
    EXPECT_EQ(badge->xLabel->GetText(), "x2");
    EXPECT_FLOAT_EQ(badge->timeProgressBar->FillAmount(), 0);
    stack.AddX(3);
    EXPECT_EQ(stack.GetX(), 6);
    // A new badge starts at the same spot as the first one and overlaps it until the next frame
    // lays out the row.
    EXPECT_EQ(stack.GetNode().LastChild()->LocalPosition(), (engine::Vec3{1, 1, 1}));
    f.game.Frames(1);
    EXPECT_EQ(stack.GetNode().LastChild()->LocalPosition(), (engine::Vec3{1 + 84, 1, 1}))
        << "laid out in a row";
    EXPECT_EQ(first.LocalPosition(), (engine::Vec3{1, 1, 1}));
    stack.AddX(2);
    // Equal factors are kept as separate badges, and both count: 2 * 3 * 2 = 12.
    EXPECT_EQ(stack.GetX(), 12);
    EXPECT_EQ(f.Dump()["multipliers"], json::array({2, 3, 2}));
    stack.Reset();
    EXPECT_EQ(stack.GetX(), 1);
    EXPECT_EQ(stack.GetNode().ChildCount(), 0u);
}

TEST(Multipliers, BadgesRunDownInEveryPhaseAndTheRowClosesUp) {
    Field f;
    f.LoadAndPlay({Egg(0, 150, 0, 1)}, 2, 3, Rising());
    GAME::GameX& stack = *f.Manager().gameX;
    stack.AddX(2);
    f.Manager().PauseGame();
    f.game.Frames(60 * 10);
    stack.AddX(4);
    f.game.Frames(60 * 5);
    auto* first = stack.GetNode().Children()[0]->FindComponent<GAME::BallX>();
    // 10 s paused and 5 s more make 15 of the badge's 30 s, so the bar is half full.
    EXPECT_NEAR(first->timeProgressBar->FillAmount(), 0.5f, 1e-3f);
    EXPECT_EQ(stack.GetX(), 8);
    f.Manager().ReadyGame();
    // This brings the first badge to one frame short of its 30 s.
    f.game.Frames(60 * 15 - 1);
    EXPECT_EQ(stack.GetX(), 8);
    f.game.Frames(2);
    EXPECT_EQ(stack.GetX(), 4) << "the first badge ran its 30 s, paused or not";
    EXPECT_EQ(f.Dump()["multipliers"], json::array({4}));
    // The factor is gone at once, but the remaining badge moves to the front only when the row is
    // laid out again.
    f.game.Frames(1);
    EXPECT_EQ(stack.GetNode().Children()[0]->LocalPosition(), (engine::Vec3{1, 1, 1}));
    f.Manager().ResumeGame();
    // The second badge was added 10 s after the first and has run for about 20 s, so these 10 s
    // finish it.
    f.game.Frames(60 * 10);
    EXPECT_EQ(stack.GetX(), 1);
}
