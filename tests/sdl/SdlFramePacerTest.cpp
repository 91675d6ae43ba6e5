// The pacer runs on a clock of the test's own: it asserts what the pacer asks for (how long it
// sleeps, what it measures), which load on the machine cannot change.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/sdl/SdlFramePacer.h"

namespace {

// Microsecond ticks that move only when the pacer sleeps or the test lets a frame's work run.
struct FakeTime {
    std::uint64_t now = 1'000'000;
    std::uint64_t slept = 0;  // microseconds, over all sleeps
    int sleeps = 0;
    std::uint64_t oversleep = 0;  // microseconds each sleep runs past what was asked

    engine::SdlFramePacer::TimeSource Source() {
        return {[this] { return now; }, 1'000'000,
                [this](std::uint32_t milliseconds) {
                    const std::uint64_t asleep = milliseconds * 1000ull + oversleep;
                    now += asleep;
                    slept += asleep;
                    ++sleeps;
                }};
    }
};

constexpr std::uint64_t PERIOD_US = 1'000'000 / 60;

// Microseconds that `frames` frames took on the fake clock.
std::uint64_t MicrosecondsFor(engine::SdlFramePacer& pacer, FakeTime& time, int frames,
                              bool presented) {
    const std::uint64_t start = time.now;
    for (int i = 0; i < frames; ++i)
        pacer.EndFrame(presented);
    return time.now - start;
}

TEST(SdlFramePacer, HoldsFramesToTheTargetRateUnlessTheDisplayPacesThem) {
    struct Case {
        const char* what;
        bool vsync;
        int refreshRate;
        bool presented;
        bool paced;  // whether the pacer sleeps out the frames
    };
    for (const Case& c : {Case{"no vsync", false, 60, true, true},
                          Case{"vsync at the target rate", true, 60, true, false},
                          Case{"vsync one off the target rate", true, 59, true, false},
                          Case{"nothing presented (minimised)", true, 60, false, true},
                          Case{"a faster display", true, 144, true, true},
                          Case{"vsync of an unknown rate", true, 0, true, true}}) {
        FakeTime time;
        engine::SdlFramePacer pacer(time.Source());
        pacer.SetTargetFrameRate(60);
        pacer.SetDisplayPacing(c.vsync, c.refreshRate);
        pacer.EndFrame(c.presented);
        const std::uint64_t took = MicrosecondsFor(pacer, time, 12, c.presented);
        if (c.paced) {
            // Whole-millisecond sleeps end up to 1 ms early; the next deadline makes up for it.
            EXPECT_GE(took, 12 * PERIOD_US - 1000) << c.what;
            EXPECT_LE(took, 12 * PERIOD_US + 1000) << c.what;
        } else {
            EXPECT_EQ(time.sleeps, 0) << c.what;
        }
    }
}

TEST(SdlFramePacer, KeepsTheRateOnAverageAndStartsANewScheduleAfterALateFrame) {
    FakeTime time;
    time.oversleep = 80;  // a sleep wakes a little late, as real ones do
    engine::SdlFramePacer pacer(time.Source());
    pacer.SetTargetFrameRate(60);
    pacer.EndFrame(true);
    // Ten seconds of frames that each work 5 ms: the rate holds to within a frame.
    const std::uint64_t start = time.now;
    for (int i = 0; i < 600; ++i) {
        time.now += 5000;
        pacer.EndFrame(true);
    }
    EXPECT_NEAR(double(time.now - start), 10e6, double(PERIOD_US));

    // A frame that works 50 ms waits for nothing, and the ones after it are not hurried to
    // catch up: each still lasts about a period.
    time.now += 50'000;
    const int sleepsBefore = time.sleeps;
    EXPECT_NEAR(pacer.EndFrame(true), 0.05f, 0.0001f);
    EXPECT_EQ(time.sleeps, sleepsBefore);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pacer.EndFrame(true), 1.0f / 60, 0.0011f) << "frame " << i;
}

TEST(SdlFramePacer, WithNoTargetRateNeverSleeps) {
    FakeTime time;
    engine::SdlFramePacer pacer(time.Source());
    pacer.SetTargetFrameRate(0);
    MicrosecondsFor(pacer, time, 12, true);
    MicrosecondsFor(pacer, time, 12, false);
    EXPECT_EQ(time.sleeps, 0);
}

TEST(SdlFramePacer, MeasuresFramesAndTakesAStallAsAShortFrame) {
    FakeTime time;
    engine::SdlFramePacer pacer(time.Source());
    pacer.SetTargetFrameRate(0);
    pacer.EndFrame(true);
    time.now += 30'000;
    EXPECT_FLOAT_EQ(pacer.EndFrame(true), 0.03f);
    time.now += 250'000;
    EXPECT_FLOAT_EQ(pacer.EndFrame(true), engine::SdlFramePacer::MAX_DELTA);
}

TEST(SdlFramePacer, SdlsClockRunsAndItsSleepLastsAtLeastWhatWasAsked) {
    const engine::SdlFramePacer::TimeSource sdl = engine::SdlFramePacer::SdlTime();
    ASSERT_GT(sdl.frequency, 0u);
    const std::uint64_t before = sdl.counter();
    sdl.sleep(20);
    EXPECT_GE(double(sdl.counter() - before) / double(sdl.frequency), 0.0195);
}

}  // namespace
