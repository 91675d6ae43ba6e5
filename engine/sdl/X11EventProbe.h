#pragma once

#include <optional>

struct _XDisplay;

namespace engine {

// Tells whether the X server has sent a window's connection anything yet unhandled, at the cost
// of one non-blocking read at most: what SDL's own event pump finds out with several. A watch of
// the connection kept since the last frame (while the frame pacer slept) answers with no read
// at all. Events Xlib has already read (while waiting for a reply, say) count too. Without a
// connection (a window of another video driver) it knows nothing, and says so.
class X11EventProbe {
  public:
    explicit X11EventProbe(_XDisplay* display) : display_(display) {}
    // Whether the window is on X at all; otherwise Waiting() is no help.
    bool Available() const { return display_ != nullptr; }
    // The connection's descriptor, to watch for something to read; -1 without one.
    int Connection() const;
    // `watched`: whether the connection had something to read since the last look, when it was
    // watched all that while; without it the probe reads the connection to find out.
    bool Waiting(std::optional<bool> watched) const;

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace engine
