#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/PixelRaster.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Shows frames drawn on the CPU in an X11 window through memory the X server reads itself
// (MIT-SHM): presenting the parts that changed costs a request each and one write to the server,
// and never waits for its answer. The next frame waits until the server has read the last one,
// only if it has not yet, so that it never draws into pixels still being read: a pixel of
// shared memory that the server fills after the frame's puts tells it without a call to the
// server, where the server keeps pixmaps in shared memory; else its answer to the last put does.
// It speaks to the server on a connection of its own: SDL's event loop never sees its events,
// and its waits never take SDL's.
class X11SharedPresenter {
  public:
    using Rect = PixelRaster::Rect;

    // How a frame waits until the server has read the last: by the fence where the server
    // keeps pixmaps in shared memory (else by its answer), or by its answer.
    enum class ReadNotice { Fence, Answer };

    // Null, with the reason, where this cannot work: the window is not on X11, the server lacks
    // MIT-SHM or cannot reach this process's memory (a remote display), or its pixels are not
    // 32-bit 0xXXRRGGBB.
    static std::unique_ptr<X11SharedPresenter> Open(SDL_Window* window, std::string& reason,
                                                    ReadNotice notice = ReadNotice::Fence);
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
    // Whether frames wait by the fence (not by the server's answer).
    bool Fenced() const { return fence_ != nullptr; }

  private:
    struct Connection;
    struct SharedMemory;
    struct Segment;
    struct Fence;

    explicit X11SharedPresenter(std::unique_ptr<Connection> connection);
    void Put(const Rect& part, bool askWhenRead);
    void WaitUntilRead();
    // False if the fence has not shown the last frame read in as long as a server may take.
    bool WaitForFence() const;

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Fence> fence_;  // null where the server keeps no pixmaps in shared memory
    std::unique_ptr<Segment> segment_;
    std::uint32_t colour_ = 0;  // the fence's once the last frame shown is read
    bool beingRead_ = false;    // a frame was put and the server may not be done with it
};

}  // namespace engine
