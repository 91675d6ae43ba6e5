#include "engine/sdl/SdlFramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

SdlFramePacer::SdlFramePacer()
    : frequency_(SDL_GetPerformanceFrequency()),
      last_(SDL_GetPerformanceCounter()),
      deadline_(last_) {}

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
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (target_ > 0 && !DisplayPaces(presented)) {
        const std::uint64_t period = frequency_ / std::uint64_t(target_);
        // Deadlines follow one another so that the rate holds on average; a frame that ran
        // late starts a new schedule instead of being followed by a burst of short ones.
        deadline_ = std::max(deadline_ + period, now);
        const std::uint64_t waitMs = (deadline_ - now) * 1000 / frequency_;
        if (waitMs > 0)
            SDL_Delay(Uint32(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    const float delta = float(double(now - last_) / double(frequency_));
    last_ = now;
    return std::min(delta, MAX_DELTA);
}

}  // namespace engine
