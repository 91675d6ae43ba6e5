#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/sdl/SdlTileCompositor.h"
#include "engine/sdl/X11SharedPresenter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct _XDisplay;

namespace engine {

class Runtime;

// The desktop window and its renderer. Drawing happens at the drawable size (high-DPI aware);
// the runtime's camera is kept at that size so that the design canvas is letterboxed into it.
class SdlWindow {
  public:
    struct Options {
        std::string title;
        // Wanted drawable size in pixels; 0 opens at the default size that fits the display.
        int drawableWidth = 0;
        int drawableHeight = 0;
        bool resizable = true;
        // Automatic picks the GPU's renderer where there is a GPU driver, and where OpenGL
        // would run on the CPU (no GPU driver: Mesa's llvmpipe, a virtual display) the window's
        // own surface, drawn on the CPU only where a frame changed.
        enum class Drawing { Automatic, Accelerated, Composited } drawing = Drawing::Automatic;
    };

    // Starts SDL's video and opens the window; null with SDL's reason when there is no display.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* RendererHandle() const { return renderer_; }
    // The X connection SDL shows the window on; null where the window is not on X11.
    _XDisplay* X11Display() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Whether presenting waits for the display's refresh, and that refresh rate (0: unknown).
    bool Vsync() const { return vsync_; }
    int RefreshRate() const;
    // Whether frames are drawn on the CPU into the window's surface and presented by parts.
    bool Composited() const { return composited_; }
    // Whether composited frames reach the X server through memory it shares with this process
    // (else through SDL's window surface).
    bool SharedPresenting() const { return presenter_ != nullptr; }
    // Why composited frames go through SDL's window surface instead (empty when they do not).
    const std::string& WhyNotShared() const { return whyNotShared_; }
    // Where the compositor draws a frame: the shared frame, else SDL's window surface.
    SdlTileCompositor::Target FrameTarget();

    // Tells the runtime the drawable size when it has changed (resized, fullscreen, moved to a
    // display of another density).
    void SyncScreenSize(Runtime& runtime) const;
    void ToggleFullscreen();
    // Restores a minimised window and raises it above the others, with the focus.
    void BringToFront();
    // Shows the frame; a composited one only where it changed (changed), unless the window
    // was uncovered or resized since.
    void Present(const std::vector<SdlTileCompositor::Rect>& changed);
    // The window was uncovered: the next present shows all of it.
    void Exposed() { exposed_ = true; }
    // The drawable as it was last drawn, read before it is presented.
    Bitmap Capture() const;

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, bool composited,
              std::unique_ptr<X11SharedPresenter> presenter, std::string whyNotShared)
        : window_(window),
          renderer_(renderer),
          vsync_(vsync),
          composited_(composited),
          presenter_(std::move(presenter)),
          whyNotShared_(std::move(whyNotShared)) {}
    SDL_Surface* FrameSurface(int width, int height);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    bool composited_;
    std::unique_ptr<X11SharedPresenter> presenter_;
    std::string whyNotShared_;
    bool exposed_ = true;
    // Full screen with no window manager: the window moved over the display, and where it was.
    bool coveringDisplay_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
};

}  // namespace engine
