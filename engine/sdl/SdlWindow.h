#pragma once

#include <memory>
#include <string>

#include "engine/Bitmap.h"

struct SDL_Renderer;
struct SDL_Window;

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
    };

    // Starts SDL's video and opens the window; null with SDL's reason when there is no display.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* RendererHandle() const { return renderer_; }
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Whether presenting waits for the display's refresh, and that refresh rate (0: unknown).
    bool Vsync() const { return vsync_; }
    int RefreshRate() const;

    // Tells the runtime the drawable size when it has changed (resized, fullscreen, moved to a
    // display of another density).
    void SyncScreenSize(Runtime& runtime) const;
    void ToggleFullscreen();
    void Present();
    // The drawable as it was last drawn, read before it is presented.
    Bitmap Capture() const;

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : window_(window), renderer_(renderer), vsync_(vsync) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
};

}  // namespace engine
