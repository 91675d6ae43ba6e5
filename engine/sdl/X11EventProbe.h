#pragma once

struct _XDisplay;

namespace engine {

// Tells whether the X server has sent a window's connection anything yet unhandled, at the cost
// of one non-blocking read: what SDL's own event pump finds out with several. Events Xlib has
// already read (while waiting for a reply, say) count too. Without a connection (a window of
// another video driver) it knows nothing, and says so.
class X11EventProbe {
  public:
    explicit X11EventProbe(_XDisplay* display) : display_(display) {}
    // Whether the window is on X at all; otherwise Waiting() is no help.
    bool Available() const { return display_ != nullptr; }
    bool Waiting() const;

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace engine
