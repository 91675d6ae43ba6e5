// The window on a real X server with no window manager (Xvfb), as on a kiosk or a bare session.
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sdl/ServerPicture.h"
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

// A window of drawableWidth x drawableHeight pixels on the test's own X server.
std::unique_ptr<engine::SdlWindow> OpenOn(
    const sdl_test::XvfbServer& xvfb, const char* title, int drawableWidth, int drawableHeight,
    engine::SdlWindow::Options::Drawing drawing = engine::SdlWindow::Options::Drawing::Automatic) {
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    engine::SdlWindow::Options options;
    options.title = title;
    options.drawableWidth = drawableWidth;
    options.drawableHeight = drawableHeight;
    options.drawing = drawing;
    std::string error;
    auto window = engine::SdlWindow::Open(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// The frame as composed (the window's capture of it), without its alpha.
engine::Bitmap ComposedPicture(const engine::SdlWindow& window) {
    engine::Bitmap shot = window.Capture();
    for (std::uint32_t& p : shot.pixels)
        p &= 0xFFFFFFu;
    return shot;
}

void Fill(SDL_Surface* frame, const engine::SdlTileCompositor::Rect& part, std::uint32_t seed) {
    for (int y = part.y; y < part.y + part.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     std::size_t(y) * frame->pitch);
        for (int x = part.x; x < part.x + part.w; ++x)
            row[x] = (seed * 0x9E3779B1u + std::uint32_t(x) * 0x10303u + std::uint32_t(y) * 7u) &
                     0xFFFFFFu;
    }
}

struct PresentingCase {
    const char* name;
    std::vector<std::string> serverOptions;
    bool shared;
};

void PrintTo(const PresentingCase& presenting, std::ostream* out) {
    *out << presenting.name;
}

struct SdlWindowPresentingTest : ::testing::TestWithParam<PresentingCase> {};

}  // namespace

// A composited frame is drawn into the window's frame target and then presented: whole first,
// then by the parts that changed, then whole again at a new size. The X server must show
// exactly the composed frame each time, through shared memory where the server has MIT-SHM and
// through SDL's window surface where it has not.
TEST_P(SdlWindowPresentingTest, TheServerShowsTheComposedFrameWholeByPartsAndAfterAResize) {
    sdl_test::XvfbServer xvfb{1280, 1024, GetParam().serverOptions};
    ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
    const auto window =
        OpenOn(xvfb, "presenting-test", 320, 240, engine::SdlWindow::Options::Drawing::Composited);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Composited());
    EXPECT_EQ(window->SharedPresenting(), GetParam().shared);
    EXPECT_EQ(window->WhyNotShared().empty(), GetParam().shared) << window->WhyNotShared();
    Settle();
    const engine::SdlTileCompositor::Target target = window->FrameTarget();
    using Rect = engine::SdlTileCompositor::Rect;
    auto presentAndCompare = [&](int width, int height, const std::vector<Rect>& parts,
                                 std::uint32_t seed) {
        SDL_Surface* frame = target(width, height);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->w, width);
        for (const Rect& part : parts)
            Fill(frame, part, seed);
        window->Present(parts);
        target(width, height);  // until the server has read it
        const engine::Bitmap shown = sdl_test::ServerPicture(window->Handle());
        const engine::Bitmap composed = ComposedPicture(*window);
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        EXPECT_EQ(shown.pixels, composed.pixels) << "after the frame of seed " << seed;
    };
    presentAndCompare(320, 240, {{0, 0, 320, 240}}, 1);
    presentAndCompare(320, 240, {{16, 32, 48, 16}, {200, 0, 120, 240}}, 2);
    presentAndCompare(320, 240, {{0, 224, 16, 16}}, 3);

    SDL_SetWindowSize(window->Handle(), 200, 300);
    Settle();
    ASSERT_EQ(window->DrawableWidth(), 200);
    ASSERT_EQ(window->DrawableHeight(), 300);
    window->Exposed();  // as the resize's own exposure would
    presentAndCompare(200, 300, {{0, 0, 200, 300}}, 4);
    presentAndCompare(200, 300, {{100, 150, 64, 64}}, 5);
    EXPECT_EQ(window->SharedPresenting(), GetParam().shared);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SdlWindowPresentingTest,
    ::testing::Values(PresentingCase{"WithMitShm", {}, true},
                      PresentingCase{"WithoutMitShm", {"-extension", "MIT-SHM"}, false}),
    [](const ::testing::TestParamInfo<PresentingCase>& info) { return info.param.name; });

TEST(SdlWindow, FullScreenWithoutAWindowManagerCoversTheDisplayAndComesBack) {
    sdl_test::XvfbServer xvfb{1280, 1024};
    ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
    const char* title = "fullscreen-test";
    const auto window = OpenOn(xvfb, title, 540, 960);
    ASSERT_TRUE(window);
    Settle();
    ASSERT_EQ(ServerSize(xvfb.Display(), title), "540x960");

    window->ToggleFullscreen();
    Settle();
    EXPECT_EQ(ServerSize(xvfb.Display(), title), "1280x1024");
    EXPECT_EQ(window->DrawableWidth(), 1280) << "the picture is drawn for the size it shows at";
    EXPECT_EQ(window->DrawableHeight(), 1024);

    window->ToggleFullscreen();
    Settle();
    EXPECT_EQ(ServerSize(xvfb.Display(), title), "540x960");
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
}
