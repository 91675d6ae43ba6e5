#include "engine/sdl/SdlFramePacer.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

constexpr std::uint64_t NANOSECONDS = 1'000'000'000;

std::uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * NANOSECONDS + std::uint64_t(now.tv_nsec);
}

// One wake at the deadline itself: no whole-millisecond rounding, and a signal that cuts the
// sleep short resumes it toward the same moment.
void SleepUntil(std::uint64_t deadline) {
    const timespec until{time_t(deadline / NANOSECONDS), long(deadline % NANOSECONDS)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

SdlFramePacer::TimeSource SdlFramePacer::SystemTime() {
    return {&MonotonicNanoseconds, NANOSECONDS, &SleepUntil};
}

SdlFramePacer::SdlFramePacer(TimeSource time)
    : time_(std::move(time)), last_(time_.counter()), deadline_(last_) {}

void SdlFramePacer::SetTargetFrameRate(int framesPerSecond) {
    target_ = framesPerSecond;
}

void SdlFramePacer::SetDisplayPacing(bool vsync, int refreshRate) {
    vsync_ = vsync;
    refreshRate_ = refreshRate;
}

bool SdlFramePacer::DisplayPaces(bool presented) const {
    return presented && vsync_ && refreshRate_ > 0 && std::abs(refreshRate_ - target_) <= 1;
}

float SdlFramePacer::EndFrame(bool presented) {
    std::uint64_t now = time_.counter();
    if (target_ > 0 && !DisplayPaces(presented)) {
        const std::uint64_t period = time_.frequency / std::uint64_t(target_);
        // Deadlines follow one another a period apart, so a sleep that wakes late costs the
        // next frame's wait, not the rate; a frame that ran late starts a new schedule instead
        // of being followed by a burst of short ones.
        deadline_ = std::max(deadline_ + period, now);
        if (deadline_ > now) {
            time_.sleepUntil(deadline_);
            now = time_.counter();
        }
    }
    const float delta = float(double(now - last_) / double(time_.frequency));
    last_ = now;
    return std::min(delta, MAX_DELTA);
}

}  // namespace engine
