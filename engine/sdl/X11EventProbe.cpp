#include "engine/sdl/X11EventProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

X11EventProbe::X11EventProbe(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        display_ = info.info.x11.display;
}

bool X11EventProbe::Waiting() const {
    // After reading: what the socket holds moves into Xlib's queue, which is then counted.
    return display_ && XEventsQueued(display_, QueuedAfterReading) > 0;
}

}  // namespace engine
