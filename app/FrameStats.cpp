/*
 * Measures by differences: the constructor notes the clocks, the wait counts and the compositor's
 * totals, EndLap charges the time since the last mark to one lap, and Summary subtracts the
 * starting values and divides by the frames. The thread clocks read the calling thread, so the
 * constructor, EndLap and Summary must run on the same one, the main thread.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace GAME {

namespace {

// User and system time added up over the process's threads. The microseconds become a fraction: 2
// s and 250000 us give 2.25.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the process (or the calling thread) gave up the CPU to wait.
long Waits(int who) {
    // RUSAGE_SELF covers the whole process and RUSAGE_THREAD just the caller, so the two results
    // are comparable and the second is part of the first.
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_nvcsw;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace

bool FrameStats::Wanted() {
    const char* value = std::getenv("PLINDO_FRAME_STATS");
    // An unset variable gives null, which is tested before the comparison. Exactly "1" counts;
    // "true" or "01" leaves the statistics off.
    return value && std::string_view(value) == "1";
}

FrameStats::FrameStats(const engine::SdlTileCompositor::Counters& drawnBefore)
    : lapStart_(Clock::now()),
      lapCpuStart_(ThreadCpuSeconds()),
      drawnBefore_(drawnBefore),
      cpuAtStart_(ProcessCpuSeconds()),
      waitsAtStart_(Waits(RUSAGE_SELF)),
      mainWaitsAtStart_(Waits(RUSAGE_THREAD)) {}

void FrameStats::EndLap(Lap lap) {
    // Both clocks are read once and the same readings close this lap and open the next, so no time
    // falls between laps. LAPS is the array size and not a valid argument.
    const Clock::time_point now = Clock::now();
    const double cpu = ThreadCpuSeconds();
    laps_[lap] += now - lapStart_;
    lapCpu_[lap] += cpu - lapCpuStart_;
    lapStart_ = now;
    lapCpuStart_ = cpu;
}

std::string FrameStats::Summary(const engine::SdlTileCompositor::Counters& drawnNow) const {
    // Guards the divisions by the frame count below.
    if (frames_ == 0)
        return "frame stats: no frames";
    const double frames = double(frames_);
    // The compositor's totals keep running, so the difference from the starting copy is what
    // belongs to the measured frames.
    engine::SdlTileCompositor::Counters drawn = drawnNow;
    drawn.frames -= drawnBefore_.frames;
    drawn.draws -= drawnBefore_.draws;
    drawn.changedTiles -= drawnBefore_.changedTiles;
    drawn.changedRects -= drawnBefore_.changedRects;
    drawn.changedPixels -= drawnBefore_.changedPixels;
    drawn.drawsReplayed -= drawnBefore_.drawsReplayed;
    drawn.pixelsReplayed -= drawnBefore_.pixelsReplayed;
    drawn.drawSeconds -= drawnBefore_.drawSeconds;
    auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / frames;
    };
    // Compositing happens inside RENDER, so its wall time is taken out to leave recording: 2.0 ms
    // of render with 0.5 ms of drawing reports 1.5 ms.
    const double composite = drawn.drawSeconds * 1000 / frames;
    auto cpuMs = [&](Lap lap) { return lapCpu_[lap] * 1000 / frames; };
    // Process time less the main thread's laps gives the other threads' share, so main thread work
    // after the last EndLap would be counted there.
    const double cpu = (ProcessCpuSeconds() - cpuAtStart_) * 1000 / frames;
    double mainCpu = 0;
    for (double lapCpu : lapCpu_)
        mainCpu += lapCpu * 1000 / frames;
    // The compositor counts its own frames, which can differ from frames_. With none drawn,
    // dividing by 1 gives averages of zero instead of a division by zero.
    const double shown = drawn.frames ? double(drawn.frames) : 1;
    char line[800];
    std::snprintf(line, sizeof line,
                  "frame stats over %llu frames, per frame: cpu %.3f ms (main thread: input %.3f, "
                  "logic %.3f, render %.3f, present %.3f, pacing %.3f; other threads %.3f); "
                  "waits %.2f (main thread %.2f); wall: input %.3f, logic "
                  "%.3f, record %.3f, composite %.3f, present %.3f, pacing %.3f ms; %.1f draws, "
                  "%.1f changed tiles in %.1f rects (%.0f px), %.1f draws replayed over %.0f px",
                  static_cast<unsigned long long>(frames_), cpu, cpuMs(INPUT), cpuMs(LOGIC),
                  cpuMs(RENDER), cpuMs(PRESENT), cpuMs(PACING), cpu - mainCpu,
                  double(Waits(RUSAGE_SELF) - waitsAtStart_) / frames,
                  double(Waits(RUSAGE_THREAD) - mainWaitsAtStart_) / frames, ms(laps_[INPUT]),
                  ms(laps_[LOGIC]), ms(laps_[RENDER]) - composite, composite, ms(laps_[PRESENT]),
                  ms(laps_[PACING]), double(drawn.draws) / shown,
                  double(drawn.changedTiles) / shown, double(drawn.changedRects) / shown,
                  double(drawn.changedPixels) / shown, double(drawn.drawsReplayed) / shown,
                  double(drawn.pixelsReplayed) / shown);
    return line;
}

}  // namespace GAME
