#include "engine/sdl/X11EventProbe.h"

#include <X11/Xlib.h>

namespace engine {

int X11EventProbe::Connection() const {
    return display_ ? ConnectionNumber(display_) : -1;
}

bool X11EventProbe::Waiting(std::optional<bool> watched) const {
    if (!display_)
        return false;
    // What Xlib's queue holds already is counted without a read; what a watch saw on the socket
    // needs none; else what the socket holds moves into the queue, which is then counted.
    if (XEventsQueued(display_, QueuedAlready) > 0)
        return true;
    if (watched)
        return *watched;
    return XEventsQueued(display_, QueuedAfterReading) > 0;
}

}  // namespace engine
