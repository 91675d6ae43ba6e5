#include "engine/sdl/SdlFramePacer.h"

#include <poll.h>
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

timespec Timespec(std::uint64_t nanoseconds) {
    return {time_t(nanoseconds / NANOSECONDS), long(nanoseconds % NANOSECONDS)};
}

// Sleeps in poll() on the descriptor until the deadline: a quiet one costs no call beyond the
// sleep. True as soon as it has something to read (or fails: whoever reads it finds out why).
bool WatchUntil(std::uint64_t deadline, int watched) {
    pollfd fd{watched, POLLIN, 0};
    for (std::uint64_t now = MonotonicNanoseconds(); now < deadline; now = MonotonicNanoseconds()) {
        // poll() takes the time left, not the deadline; reading the clock is no system call.
        const timespec left = Timespec(deadline - now);
        const int ready = ppoll(&fd, 1, &left, nullptr);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
    }
    return false;
}

// One wake at the deadline itself: no whole-millisecond rounding, and a signal that cuts the
// sleep short resumes it toward the same moment. A descriptor found readable is not watched
// again (it stays readable until read): the rest of the sleep goes on without it.
bool SleepUntil(std::uint64_t deadline, int watched) {
    if (watched >= 0 && !WatchUntil(deadline, watched))
        return false;
    const timespec until = Timespec(deadline);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    return watched >= 0;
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

float SdlFramePacer::EndFrame(bool presented, int watched) {
    watchedReadable_.reset();
    std::uint64_t now = time_.counter();
    if (target_ > 0 && !DisplayPaces(presented)) {
        const std::uint64_t period = time_.frequency / std::uint64_t(target_);
        // Deadlines follow one another a period apart, so a sleep that wakes late costs the
        // next frame's wait, not the rate; a frame that ran late starts a new schedule instead
        // of being followed by a burst of short ones.
        deadline_ = std::max(deadline_ + period, now);
        if (deadline_ > now) {
            const bool readable = time_.sleepUntil(deadline_, watched);
            if (watched >= 0)
                watchedReadable_ = readable;
            now = time_.counter();
        }
    }
    const float delta = float(double(now - last_) / double(time_.frequency));
    last_ = now;
    return std::min(delta, MAX_DELTA);
}

}  // namespace engine
