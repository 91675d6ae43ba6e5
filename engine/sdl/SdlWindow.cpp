#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Runtime.h"

// Last: Xlib's macros reach no other header.
#if defined(__linux__) && !defined(__ANDROID__)
#define SDL_VIDEO_DRIVER_X11 1  // for the X11 part of the window's system information
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 960;
// Room left for the title bar and borders, which SDL can only measure once the window exists.
constexpr int DECORATION_MARGIN = 64;

// 540 x 960, or the largest 9:16 window that fits the usable part of the display.
void DefaultSize(int& width, int& height) {
    width = DEFAULT_WIDTH;
    height = DEFAULT_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    const int roomW = usable.w - DECORATION_MARGIN, roomH = usable.h - DECORATION_MARGIN;
    if (roomW <= 0 || roomH <= 0)
        return;
    if (height > roomH) {
        height = roomH;
        width = height * 9 / 16;
    }
    if (width > roomW) {
        width = roomW;
        height = width * 16 / 9;
    }
}

// SDL falls back to drivers that draw where nobody sees (offscreen, dummy); a window there is
// no window. Asked for by name they are taken as meant.
bool ShowsNothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return !std::getenv("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy");
}

void ChooseVideoDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With no Wayland display named, SDL's probe for a default one only prints complaints
    // (before failing) where no session runs.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
}

bool Truthy(const char* value) {
    return value && *value && std::string_view(value) != "0" && std::string_view(value) != "false";
}

#if defined(__linux__) && !defined(__ANDROID__)
// The X11 display of a window; null where the window is not on X11.
Display* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}
#endif

// Whether OpenGL in this window can only run on the CPU, told without making a GL context
// (which would load Mesa's LLVM, tens of megabytes). On X11 a GPU driver shows itself as the
// server's direct-rendering extension (DRI2, DRI3, or NVIDIA's own); an X server without one,
// such as Xvfb or a remote display, leaves Mesa to llvmpipe. Elsewhere this says no, and the
// GL renderer's own name decides once it exists.
bool OnlySoftwareGl(SDL_Window* window) {
    if (Truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE")))
        return true;
#if defined(__linux__) && !defined(__ANDROID__)
    Display* display = X11DisplayOf(window);
    if (!display)
        return false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error))
            return false;
    }
    return true;
#else
    (void)window;
    return false;
#endif
}

// Whether an X11 display has a window manager (one that follows the desktop conventions names
// its check window on the root). Without one, nobody acts on a request for full screen: SDL
// then believes the window covers the display while it keeps its size, and shows a corner of
// the picture.
bool WithoutWindowManager(SDL_Window* window) {
#if defined(__linux__) && !defined(__ANDROID__)
    Display* display = X11DisplayOf(window);
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status != Success || items == 0;
#else
    (void)window;
    return false;
#endif
}

// Whether an accelerated renderer turned out to run on the CPU after all (Mesa's llvmpipe or
// softpipe, a "Software Rasterizer").
bool RunsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string_view name = info.name ? info.name : "";
    if (name.substr(0, 6) != "opengl")
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* glName = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!glName)
        return false;
    const std::string_view gl = reinterpret_cast<const char*>(glName);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software", "software", "swrast"}) {
        if (gl.find(cpu) != std::string_view::npos)
            return true;
    }
    return false;
}

// The window's own surface drawn by SDL's CPU renderer. The surface stays a plain image in
// memory (not a texture of a GL renderer of SDL's), so nothing loads OpenGL.
SDL_Renderer* CreateSurfaceRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* CreateRenderer(SDL_Window* window, SdlWindow::Options::Drawing drawing,
                             bool& composited) {
    using Drawing = SdlWindow::Options::Drawing;
    composited =
        drawing == Drawing::Composited || (drawing == Drawing::Automatic && OnlySoftwareGl(window));
    if (!composited) {
        if (SDL_Renderer* r = SDL_CreateRenderer(
                window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            if (drawing == Drawing::Accelerated || !RunsOnCpu(r))
                return r;
            SDL_DestroyRenderer(r);
        }
        composited = true;
    }
    SDL_Renderer* renderer = CreateSurfaceRenderer(window);
    // The compositor writes 0xXXRRGGBB pixels; on a surface of another layout SDL's own CPU
    // renderer draws the whole frame.
    const SDL_Surface* surface = renderer ? SDL_GetWindowSurface(window) : nullptr;
    composited = surface && surface->format->BytesPerPixel == 4 &&
                 surface->format->Rmask == 0xFF0000u && surface->format->Gmask == 0xFF00u &&
                 surface->format->Bmask == 0xFFu;
    return renderer;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    // The screen saver stays allowed until the game asks the screen never to sleep.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that brings the window forward is also a tap on the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    ChooseVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("only the ") + SDL_GetCurrentVideoDriver() + " video driver works";
        SDL_Quit();
        return nullptr;
    }
    int width = options.drawableWidth, height = options.drawableHeight;
    if (width <= 0 || height <= 0)
        DefaultSize(width, height);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    bool composited = false;
    SDL_Renderer* renderer = window ? CreateRenderer(window, options.drawing, composited) : nullptr;
    if (!renderer) {
        error = SDL_GetError();
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    if (options.drawableWidth > 0) {
        // A high-density display has more pixels than window units: size the window so that
        // the drawable is what was asked for.
        int drawW = 0, drawH = 0;
        SDL_GetRendererOutputSize(renderer, &drawW, &drawH);
        if (drawW > 0 && drawH > 0 && (drawW != width || drawH != height)) {
            SDL_SetWindowSize(window, std::max(1, width * width / drawW),
                              std::max(1, height * height / drawH));
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_ShowWindow(window);
    // Text input is on by default in SDL; it is turned on only while a text field has the focus.
    SDL_StopTextInput();
    // SDL's window surface waits for the X server after every present; where the server can
    // read our memory, a frame is shown without waiting. Made once the window shows, so that it
    // shows no later.
    std::string whyNot;
    auto presenter = composited ? X11SharedPresenter::Open(window, whyNot) : nullptr;
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, renderer, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0, composited,
                      std::move(presenter), std::move(whyNot)));
}

SdlWindow::~SdlWindow() {
    presenter_.reset();  // its puts go to the window
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

int SdlWindow::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void SdlWindow::SyncScreenSize(Runtime& runtime) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    const Camera& camera = runtime.GetCamera();
    if (camera.ScreenWidth() != w || camera.ScreenHeight() != h)
        runtime.SetScreenSize(w, h);
}

void SdlWindow::ToggleFullscreen() {
    if (coveringDisplay_) {
        coveringDisplay_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_Rect display;
    if (!full && WithoutWindowManager(window_) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
        // The window itself is moved over the display, as a window manager would have.
        coveringDisplay_ = true;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::BringToFront() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

SdlTileCompositor::Target SdlWindow::FrameTarget() {
    return [this](int width, int height) { return FrameSurface(width, height); };
}

SDL_Surface* SdlWindow::FrameSurface(int width, int height) {
    if (presenter_) {
        if (SDL_Surface* frame = presenter_->Frame(width, height))
            return frame;
        // No segment at this size: SDL's surface from here on, shown whole first.
        presenter_.reset();
        whyNotShared_ = "no shared memory for " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels";
        exposed_ = true;
    }
    return SDL_GetWindowSurface(window_);
}

void SdlWindow::Present(const std::vector<SdlTileCompositor::Rect>& changed) {
    if (!composited_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    if (presenter_) {
        if (exposed_)
            presenter_->ShowAll();
        else
            presenter_->Show(changed);
        exposed_ = false;
        return;
    }
    // The surface is shown as it is, without SDL's present, which would copy all of it.
    if (exposed_) {
        exposed_ = false;
        SDL_UpdateWindowSurface(window_);
    } else if (!changed.empty()) {
        static_assert(sizeof(SdlTileCompositor::Rect) == sizeof(SDL_Rect));
        SDL_UpdateWindowSurfaceRects(window_, reinterpret_cast<const SDL_Rect*>(changed.data()),
                                     int(changed.size()));
    }
}

_XDisplay* SdlWindow::X11Display() const {
#if defined(__linux__) && !defined(__ANDROID__)
    return X11DisplayOf(window_);
#else
    return nullptr;
#endif
}

Bitmap SdlWindow::Capture() const {
    // The shared frame is read where it is; otherwise the renderer reads its output back.
    const SDL_Surface* frame = presenter_ ? presenter_->LastFrame() : nullptr;
    int w = 0, h = 0;
    if (frame) {
        w = frame->w;
        h = frame->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    Bitmap shot(w, h);
    if (w <= 0 || h <= 0)
        return {};
    const int failed =
        frame ? SDL_ConvertPixels(w, h, frame->format->format, frame->pixels, frame->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(), w * 4)
              : SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     shot.pixels.data(), w * 4);
    if (failed != 0)
        return {};
    // The drawable's alpha means nothing once composed on the screen.
    for (std::uint32_t& p : shot.pixels)
        p |= 0xFF000000u;
    return shot;
}

}  // namespace engine
