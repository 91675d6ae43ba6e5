#include "engine/sdl/SdlFramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

SdlFramePacer::TimeSource SdlFramePacer::SdlTime() {
    return {[] { return std::uint64_t(SDL_GetPerformanceCounter()); },
            std::uint64_t(SDL_GetPerformanceFrequency()),
            [](std::uint32_t milliseconds) { SDL_Delay(milliseconds); }};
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
        // Deadlines follow one another so that the rate holds on average; a frame that ran
        // late starts a new schedule instead of being followed by a burst of short ones.
        deadline_ = std::max(deadline_ + period, now);
        const std::uint64_t waitMs = (deadline_ - now) * 1000 / time_.frequency;
        if (waitMs > 0)
            time_.sleep(std::uint32_t(waitMs));
        now = time_.counter();
    }
    const float delta = float(double(now - last_) / double(time_.frequency));
    last_ = now;
    return std::min(delta, MAX_DELTA);
}

}  // namespace engine
