/*
 * Reads a window's pixels back from the X server into a bitmap, over a second connection to the
 * same display that lasts for one call.
 */
#include "sdl/ServerPicture.h"

#include <SDL.h>

#include <cstdint>

// Last: Xlib's macros reach no other header.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sdl_test {

engine::Bitmap ServerPicture(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it is set
    // before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!display)
        return {};
    engine::Bitmap picture;
    XWindowAttributes attributes{};
    // The size is the server's own, so the read below covers the window as it really is.
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    if (XImage* image = XGetImage(display, info.info.x11.window, 0, 0, attributes.width,
                                  attributes.height, AllPlanes, ZPixmap)) {
        picture = engine::Bitmap(attributes.width, attributes.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                picture.At(x, y) = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

}  // namespace sdl_test
