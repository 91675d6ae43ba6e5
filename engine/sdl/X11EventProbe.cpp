#include "engine/sdl/X11EventProbe.h"

#include <X11/Xlib.h>

namespace engine {

bool X11EventProbe::Waiting() const {
    // After reading: what the socket holds moves into Xlib's queue, which is then counted.
    return display_ && XEventsQueued(display_, QueuedAfterReading) > 0;
}

}  // namespace engine
