// Frames shown through shared memory on a real X server (Xvfb), each waiting until the server
// has read the last, by the fence pixel or by the server's answer.
#include "engine/sdl/X11SharedPresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "sdl/ServerPicture.h"
#include "sdl/XvfbServer.h"

// Last: Xlib's macros reach no other header.
#include <X11/Xlib.h>

namespace {

using engine::X11SharedPresenter;
using Notice = X11SharedPresenter::ReadNotice;

constexpr int WIDTH = 320, HEIGHT = 240;

struct NoticeCase {
    const char* name;
    Notice notice;
    bool fenced;
};

void PrintTo(const NoticeCase& notice, std::ostream* out) {
    *out << notice.name;
}

// A shown window on the test's own server, with SDL's video up for it.
class ShownWindow {
  public:
    explicit ShownWindow(const sdl_test::XvfbServer& xvfb) {
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        window_ = SDL_CreateWindow("presenter-test", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_SHOWN);
        for (int i = 0; window_ && i < 20; ++i) {  // until the server has mapped it
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    }
    ~ShownWindow() {
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    SDL_Window* Handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
};

engine::Bitmap Pixels(const SDL_Surface& frame) {
    engine::Bitmap pixels(frame.w, frame.h);
    for (int y = 0; y < frame.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(y) * frame.pitch);
        for (int x = 0; x < frame.w; ++x)
            pixels.At(x, y) = row[x] & 0xFFFFFFu;
    }
    return pixels;
}

// A presenter on a window of the test's own server, waiting by the case's notice.
class X11SharedPresenterTest : public ::testing::TestWithParam<NoticeCase> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
        window = std::make_unique<ShownWindow>(xvfb);
        ASSERT_NE(window->Handle(), nullptr) << SDL_GetError();
        std::string reason;
        presenter = X11SharedPresenter::Open(window->Handle(), reason, GetParam().notice);
        ASSERT_TRUE(presenter) << reason;
    }

    sdl_test::XvfbServer xvfb{640, 480};
    std::unique_ptr<ShownWindow> window;
    std::unique_ptr<X11SharedPresenter> presenter;
};

}  // namespace

// Frames drawn back to back, each changing a part of the last: every one waits until the
// server has read the one before, and after a burst of them the server shows exactly the last
// drawn, and again after one more frame that changes a single pixel.
TEST_P(X11SharedPresenterTest, TheServerShowsTheLastOfABurstOfFramesDrawnBackToBack) {
    EXPECT_EQ(presenter->Fenced(), GetParam().fenced);

    auto showAndCompare = [&](int frames, int firstSeed, int side) {
        for (int n = 0; n < frames; ++n) {
            SDL_Surface* frame = presenter->Frame(WIDTH, HEIGHT);
            ASSERT_NE(frame, nullptr);
            const int seed = firstSeed + n;
            const X11SharedPresenter::Rect part =
                seed == 0 ? X11SharedPresenter::Rect{0, 0, WIDTH, HEIGHT}
                          : X11SharedPresenter::Rect{seed * 37 % (WIDTH - side),
                                                     seed * 53 % (HEIGHT - side), side, side};
            SDL_Rect rect{part.x, part.y, part.w, part.h};
            SDL_FillRect(frame, &rect, std::uint32_t(seed) * 0x9E3779B1u & 0xFFFFFFu);
            presenter->Show({part});
        }
        presenter->Frame(WIDTH, HEIGHT);  // until the server has read the last
        const engine::Bitmap shown = sdl_test::ServerPicture(window->Handle());
        ASSERT_EQ(shown.width, WIDTH);
        EXPECT_EQ(shown.pixels, Pixels(*presenter->LastFrame()).pixels)
            << "after the frame of seed " << firstSeed + frames - 1;
    };
    showAndCompare(90, 0, 40);
    showAndCompare(1, 90, 1);
    EXPECT_EQ(presenter->Fenced(), GetParam().fenced);
}

// While another client holds the server, it reads none of the presenter's requests: the next
// frame waits until the server is let go and has read the one shown.
TEST_P(X11SharedPresenterTest, AFrameWaitsWhileTheServerHasNotReadTheOneShown) {
    SDL_Surface* frame = presenter->Frame(WIDTH, HEIGHT);
    ASSERT_NE(frame, nullptr);
    SDL_FillRect(frame, nullptr, 0x336699u);

    Display* holder = XOpenDisplay(xvfb.Display().c_str());
    ASSERT_NE(holder, nullptr);
    XGrabServer(holder);
    XSync(holder, False);
    presenter->Show({{0, 0, WIDTH, HEIGHT}});
    constexpr auto HELD = std::chrono::milliseconds(60);
    const auto start = std::chrono::steady_clock::now();
    std::thread letGo([&] {
        std::this_thread::sleep_for(HELD);
        XUngrabServer(holder);
        XFlush(holder);
    });
    presenter->Frame(WIDTH, HEIGHT);
    const auto waited = std::chrono::steady_clock::now() - start;
    letGo.join();
    XCloseDisplay(holder);
    EXPECT_GE(waited, HELD);
    EXPECT_EQ(sdl_test::ServerPicture(window->Handle()).pixels,
              Pixels(*presenter->LastFrame()).pixels);
}

INSTANTIATE_TEST_SUITE_P(Notices, X11SharedPresenterTest,
                         ::testing::Values(NoticeCase{"ByFence", Notice::Fence, true},
                                           NoticeCase{"ByAnswer", Notice::Answer, false}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             return info.param.name;
                         });
