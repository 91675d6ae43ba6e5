// The window on a real X server with no window manager (Xvfb), as on a kiosk or a bare session.
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sdl/XvfbServer.h"

namespace {

// The window's size as the X server has it (not as SDL believes it), from xwininfo.
std::string ServerSize(const std::string& display, const std::string& title) {
    const std::string command =
        "xwininfo -display " + display + " -name " + title +
        " | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w \"x\" h}'";
    std::string size;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe))
            size = line;
        pclose(pipe);
    }
    while (!size.empty() && (size.back() == '\n' || size.back() == ' '))
        size.pop_back();
    return size;
}

void Settle() {
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(10);
    }
}

}  // namespace

TEST(SdlWindow, FullScreenWithoutAWindowManagerCoversTheDisplayAndComesBack) {
    sdl_test::XvfbServer xvfb{1280, 1024};
    ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    engine::SdlWindow::Options options;
    options.title = "fullscreen-test";
    options.drawableWidth = 540;
    options.drawableHeight = 960;
    std::string error;
    auto window = engine::SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    Settle();
    ASSERT_EQ(ServerSize(xvfb.Display(), options.title), "540x960");

    window->ToggleFullscreen();
    Settle();
    EXPECT_EQ(ServerSize(xvfb.Display(), options.title), "1280x1024");
    EXPECT_EQ(window->DrawableWidth(), 1280) << "the picture is drawn for the size it shows at";
    EXPECT_EQ(window->DrawableHeight(), 1024);

    window->ToggleFullscreen();
    Settle();
    EXPECT_EQ(ServerSize(xvfb.Display(), options.title), "540x960");
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
}
