#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/PixelRaster.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Shows frames drawn on the CPU in an X11 window through memory the X server reads itself
// (MIT-SHM): presenting the parts that changed costs a request each and one write to the server,
// and never waits for its answer. The server says when it has read a frame; the next frame waits
// for that only if it has not come yet, so that it never draws into pixels still being read.
// It speaks to the server on a connection of its own: SDL's event loop never sees its events,
// and its waits never take SDL's.
class X11SharedPresenter {
  public:
    using Rect = PixelRaster::Rect;

    // Null, with the reason, where this cannot work: the window is not on X11, the server lacks
    // MIT-SHM or cannot reach this process's memory (a remote display), or its pixels are not
    // 32-bit 0xXXRRGGBB.
    static std::unique_ptr<X11SharedPresenter> Open(SDL_Window* window, std::string& reason);
    ~X11SharedPresenter();
    X11SharedPresenter(const X11SharedPresenter&) = delete;
    X11SharedPresenter& operator=(const X11SharedPresenter&) = delete;

    // The pixels to draw the next frame into, width x height 0xXXRRGGBB, once the server has read
    // the last frame shown. At another size they are made anew (with none of the old pixels);
    // null if that fails.
    SDL_Surface* Frame(int width, int height);
    // The frame as last drawn (null before the first).
    const SDL_Surface* LastFrame() const;
    // Shows these parts of the frame (clipped to it), or all of it.
    void Show(const std::vector<Rect>& parts);
    void ShowAll();

  private:
    struct Connection;
    struct Segment;
    explicit X11SharedPresenter(std::unique_ptr<Connection> connection);
    void Put(const Rect& part, bool last);
    void WaitUntilRead();

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Segment> segment_;
    bool beingRead_ = false;  // a frame was put and the server has not said it is done
};

}  // namespace engine
