// The pacer runs on a clock of the test's own: it asserts what the pacer asks for (how long it
// sleeps, what it measures), which load on the machine cannot change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/sdl/SdlFramePacer.h"

namespace {

// Microsecond ticks that move only when the pacer sleeps or the test lets a frame's work run.
struct FakeTime {
    std::uint64_t now = 1'000'000;
    int sleeps = 0;
    std::uint64_t lastDeadline = 0;
    std::uint64_t oversleep = 0;  // microseconds each sleep runs past its deadline
    int lastWatched = -1;
    bool readable = false;  // what a watched descriptor has while the pacer sleeps

    engine::SdlFramePacer::TimeSource Source() {
        return {[this] { return now; }, 1'000'000,
                [this](std::uint64_t deadline, int watched) {
                    EXPECT_GT(deadline, now) << "a sleep for nothing";
                    lastDeadline = deadline;
                    lastWatched = watched;
                    now = std::max(now, deadline) + oversleep;
                    ++sleeps;
                    return watched >= 0 && readable;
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
            EXPECT_EQ(took, 12 * PERIOD_US) << c.what;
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

TEST(SdlFramePacer, SleepsToEachFramesDeadlineWhateverTheFramesWorkTook) {
    FakeTime time;
    engine::SdlFramePacer pacer(time.Source());
    pacer.SetTargetFrameRate(60);
    pacer.EndFrame(true);
    const std::uint64_t start = time.now;
    // Work of odd lengths, up to just short of the period, sub-millisecond parts included.
    for (std::uint64_t work : {0ull, 5'300ull, 999ull, 16'000ull, 16'665ull, 12'345ull}) {
        const std::uint64_t frameStart = time.now;
        time.now += work;
        EXPECT_NEAR(pacer.EndFrame(true), 1.0f / 60, 1e-6f) << work << " us of work";
        EXPECT_EQ(time.lastDeadline, frameStart + PERIOD_US) << work << " us of work";
    }
    EXPECT_EQ(time.now - start, 6 * PERIOD_US);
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

TEST(SdlFramePacer, TellsWhatTheWatchedDescriptorHadOnlyWhenItSleptOutTheFrame) {
    FakeTime time;
    engine::SdlFramePacer pacer(time.Source());
    pacer.SetTargetFrameRate(60);
    pacer.EndFrame(true);
    for (bool readable : {false, true}) {
        time.readable = readable;
        pacer.EndFrame(true, 7);
        EXPECT_EQ(time.lastWatched, 7);
        EXPECT_EQ(pacer.WatchedReadable(), readable);
    }
    pacer.EndFrame(true);
    EXPECT_EQ(time.lastWatched, -1);
    EXPECT_FALSE(pacer.WatchedReadable()) << "nothing watched";
    time.now += 20'000;  // a late frame: no sleep, so no watch either
    pacer.EndFrame(true, 7);
    EXPECT_FALSE(pacer.WatchedReadable()) << "after a late frame";
    pacer.SetDisplayPacing(true, 60);
    pacer.EndFrame(true, 7);
    EXPECT_FALSE(pacer.WatchedReadable()) << "when the display paces";
}

TEST(SdlFramePacer, TheSystemsClockRunsAndItsSleepEndsAtTheDeadlineNotBefore) {
    const engine::SdlFramePacer::TimeSource system = engine::SdlFramePacer::SystemTime();
    ASSERT_GT(system.frequency, 0u);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    auto after = [&](double seconds) {
        return system.counter() + std::uint64_t(seconds * double(system.frequency));
    };
    // Watched or not, with something to read from the start, or written in the middle.
    for (double seconds : {0.0205, 0.0004}) {
        for (int watched : {-1, ends[0]}) {
            const std::uint64_t deadline = after(seconds);
            EXPECT_FALSE(system.sleepUntil(deadline, watched)) << seconds << " s, quiet";
            EXPECT_GE(system.counter(), deadline) << seconds << " s, " << watched;
        }
    }
    std::uint64_t deadline = after(0.03);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(write(ends[1], "x", 1), 1);
    });
    EXPECT_TRUE(system.sleepUntil(deadline, ends[0])) << "written while it slept";
    EXPECT_GE(system.counter(), deadline) << "written while it slept";
    writer.join();
    deadline = after(0.01);
    EXPECT_TRUE(system.sleepUntil(deadline, ends[0])) << "unread from the start";
    EXPECT_GE(system.counter(), deadline) << "unread from the start";
    system.sleepUntil(system.counter() - 1, ends[0]);  // a deadline gone by: back at once
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
