#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/sdl/SdlTileCompositor.h"

namespace GAME {

// Where the window's frames spend their time, for PLINDO_FRAME_STATS=1: each frame is cut into
// laps (input, game logic, rendering, presenting, the pacer's wait), each lap's wall and CPU time
// summed, and the summary is one line of averages per frame, with the compositor's own counts
// and the times a frame's threads slept and woke again (each wake costs CPU of its own).
class FrameStats {
  public:
    enum Lap { INPUT, LOGIC, RENDER, PRESENT, PACING, LAPS };

    // Whether the environment asks for the statistics.
    static bool Wanted();

    // Counted from now: drawnBefore are the compositor's totals so far.
    explicit FrameStats(const engine::SdlTileCompositor::Counters& drawnBefore);
    // The time since the previous lap (or since the start) goes to this one.
    void EndLap(Lap lap);
    void EndFrame() { ++frames_; }
    // Averages per frame; the compositor's drawing time is taken out of RENDER.
    std::string Summary(const engine::SdlTileCompositor::Counters& drawnNow) const;

  private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point lapStart_;
    Clock::duration laps_[LAPS] = {};
    double lapCpuStart_;  // the thread's CPU seconds
    double lapCpu_[LAPS] = {};
    std::uint64_t frames_ = 0;
    engine::SdlTileCompositor::Counters drawnBefore_;
    double cpuAtStart_;  // seconds of the process's CPU time
    long waitsAtStart_;  // the process's sleeps so far (voluntary context switches)
    long mainWaitsAtStart_;
};

}  // namespace GAME
