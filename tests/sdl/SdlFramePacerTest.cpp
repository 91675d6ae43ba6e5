#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/sdl/SdlFramePacer.h"

namespace {

double SecondsFor(engine::SdlFramePacer& pacer, int frames, bool presented) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        pacer.EndFrame(presented);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(SdlFramePacer, HoldsFramesToTheTargetRateUnlessTheDisplayPacesThem) {
    engine::SdlFramePacer pacer;
    pacer.SetTargetFrameRate(60);
    pacer.EndFrame(true);
    EXPECT_GE(SecondsFor(pacer, 12, true), 11.0 / 60);
    // Presenting waits for a 60 Hz refresh already: no second wait on top of it...
    pacer.SetDisplayPacing(true, 60);
    EXPECT_LT(SecondsFor(pacer, 12, true), 0.1);
    // ...unless nothing was presented (a minimised window).
    EXPECT_GE(SecondsFor(pacer, 12, false), 11.0 / 60);
    // A faster display still runs the game at its rate.
    pacer.SetDisplayPacing(true, 144);
    EXPECT_GE(SecondsFor(pacer, 12, true), 11.0 / 60);
}

TEST(SdlFramePacer, MeasuresFramesAndTakesAStallAsAShortFrame) {
    engine::SdlFramePacer pacer;
    pacer.SetTargetFrameRate(0);
    pacer.EndFrame(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const float measured = pacer.EndFrame(true);
    EXPECT_GE(measured, 0.029f);
    EXPECT_LT(measured, engine::SdlFramePacer::MAX_DELTA);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FLOAT_EQ(pacer.EndFrame(true), engine::SdlFramePacer::MAX_DELTA);
}

}  // namespace
