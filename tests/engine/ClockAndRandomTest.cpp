/*
 * Checks the two sources that make a run repeatable: a simulated clock that moves by the steps
 * given to BeginFrame, and a random generator fixed by its seed. The clock keeps a running time
 * and a local wall time, and a frame advances both.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/Random.h"

using engine::Clock;

TEST(Clock, FixedStepsAddUpExactly) {
    Clock clock(Clock::Wall::Simulated, 0);
    for (int i = 0; i < 15; ++i)
        clock.BeginFrame(1.0f / 60);
    // Fifteen sixtieths are a quarter of a second. If rounding left the sum slightly short, a call
    // due at 0.25 s would wait for a sixteenth frame.
    EXPECT_GE(clock.RunningNanoseconds(), 250'000'000);
    EXPECT_GE(clock.LocalWallMilliseconds(), 250.0);
    EXPECT_EQ(clock.FrameCount(), 15u);
}

TEST(Clock, TheWallClockCanMoveWithoutTheRunningClock) {
    Clock clock(Clock::Wall::Simulated, 1000);
    clock.MoveLocalWall(-3600);
    clock.BeginFrame(0.5f);
    EXPECT_DOUBLE_EQ(clock.LocalWallSeconds(), 1000 - 3600 + 0.5);
    EXPECT_DOUBLE_EQ(clock.RunningSeconds(), 0.5);
}

TEST(Clock, ReadsAndWritesLocalDateTimes) {
    EXPECT_EQ(Clock::ParseLocalDateTime("1970-01-01 00:00:00"), 0);
    // Local times are counted as if there were no time zone: 20810 days * 86400 + 9 * 3600 =
    // 1798016400.
    EXPECT_EQ(Clock::ParseLocalDateTime("2026-12-23 09:00:00"), 1798016400);
    EXPECT_EQ(Clock::FormatLocalDateTime(1798016400), "2026-12-23 09:00:00");
    for (const char* bad : {"2026-02-30 10:00:00", "2026-12-23", "2026-12-23 24:00:00",
                            "2026-12-23 09:00:00x", "yesterday"}) {
        EXPECT_FALSE(Clock::ParseLocalDateTime(bad).has_value()) << bad;
    }
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 6);
        EXPECT_EQ(x, b.Range(0, 6));
        // The third generator draws on every pass to stay in step. One draw from six values often
        // matches by chance, so a single difference in a hundred is enough.
        differs |= x != c.Range(0, 6);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInsideTheirBoundsAndReachThem) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.RangeInclusive(-200, 200);
        ASSERT_GE(v, -200);
        ASSERT_LE(v, 200);
        seen.insert(r.Range(0, 3));
        const float f = r.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // Range leaves out its upper bound, yet equal bounds return that value instead of failing on
    // an empty range.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.RangeInclusive(3, 3), 3);
}
