/*
 * Forwards the engine's platform requests to SDL, the frame pacer and the window, keeping no state
 * beyond the quit flag.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

void SdlPlatform::OpenUrl(std::string_view url) {
    // The view need not end in a null, which SDL's C string needs, so a temporary copy supplies
    // it.
    SDL_OpenURL(std::string(url).c_str());
}

void SdlPlatform::SetClipboardText(std::string_view text) {
    SDL_SetClipboardText(std::string(text).c_str());
}

void SdlPlatform::SetTargetFrameRate(int framesPerSecond) {
    pacer_.SetTargetFrameRate(framesPerSecond);
}

void SdlPlatform::SetScreenNeverSleeps(bool neverSleeps) {
    if (neverSleeps)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

Platform::Rect SdlPlatform::SafeArea() const {
    return {0, 0, float(window_.DrawableWidth()), float(window_.DrawableHeight())};
}

}  // namespace engine
