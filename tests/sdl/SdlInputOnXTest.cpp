// The input on a real X server (Xvfb): on quiet frames SDL's pump is skipped, which must cost
// the player no event and no frame of delay.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "sdl/XvfbServer.h"
#include "support/HeadlessRuntime.h"

// Last: X's headers define names (None, Bool, Status) that the game's headers use.
#include <SDL_syswm.h>
#include <X11/keysym.h>

namespace {

struct SdlInputOnXTest : ::testing::Test {
    sdl_test::XvfbServer xvfb{640, 480};
    std::unique_ptr<engine::SdlWindow> window;
    testing_support::HeadlessRuntime rt;
    std::unique_ptr<engine::SdlInput> input;
    Display* own = nullptr;    // the game's connection, SDL's
    Display* other = nullptr;  // another client's, which sends the game events
    Window target = 0;
    int backs = 0;

    void SetUp() override {
        ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        engine::SdlWindow::Options options;
        options.title = "input-test";
        options.drawableWidth = 180;
        options.drawableHeight = 320;
        std::string error;
        window = engine::SdlWindow::Open(options, error);
        ASSERT_TRUE(window) << error;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window->Handle(), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        own = info.info.x11.display;
        target = info.info.x11.window;
        other = XOpenDisplay(xvfb.Display().c_str());
        ASSERT_TRUE(other);
        rt.Runtime().Input().SetBackHandler([this] { ++backs; });
        input = std::make_unique<engine::SdlInput>(rt.Runtime(), *window);
    }
    void TearDown() override {
        if (other)
            XCloseDisplay(other);
    }

    // Another client presses and releases Escape in the game's window; returns once the server
    // has it.
    void OtherPressesEscape() {
        XKeyEvent key{};
        key.display = other;
        key.window = target;
        key.root = DefaultRootWindow(other);
        key.keycode = XKeysymToKeycode(other, XK_Escape);
        key.same_screen = True;
        for (int type : {KeyPress, KeyRelease}) {
            key.type = type;
            XSendEvent(other, target, False, 0, reinterpret_cast<XEvent*>(&key));
        }
        XSync(other, False);
    }
    // The same, returning once the game's connection has it to read.
    void SendEscape() {
        OtherPressesEscape();
        pollfd readable{ConnectionNumber(own), POLLIN, 0};
        ASSERT_EQ(poll(&readable, 1, 5000), 1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(input->Poll());
    }
    // Frames as the game runs them: each ends in the pacer's sleep, which watches for input.
    void PacedFrames(engine::SdlFramePacer& pacer, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(input->Poll());
            EndFrame(pacer);
        }
    }
    void EndFrame(engine::SdlFramePacer& pacer) {
        pacer.EndFrame(true, input->WatchUntilNextPoll());
        input->Watched(pacer.WatchedReadable());
    }
};

TEST_F(SdlInputOnXTest, AKeyFromTheServerIsHandledOnTheNextFrameAfterAnyQuietSpell) {
    Frames(engine::SdlInput::BUSY_FRAMES * 4);  // the window's opening has settled
    // After every length of quiet spell short of the pump's own turn, so that only seeing the
    // key waiting can make the frame take it.
    for (int quiet = 0; quiet < engine::SdlInput::QUIET_FRAMES_PER_PUMP - 1; ++quiet) {
        Frames(engine::SdlInput::BUSY_FRAMES + quiet);  // the pump's busy spell, then quiet
        const int before = backs;
        SendEscape();
        // Half the time it waits on the socket; the other half Xlib has read it already, as it
        // does while waiting for a reply.
        if (quiet % 2)
            XSync(own, False);
        ASSERT_TRUE(input->Poll());
        EXPECT_EQ(backs, before + 1) << "after " << quiet << " quiet frames";
    }
    // What SDL queues by itself needs no pump.
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    const int before = backs;
    SDL_PushEvent(&key);
    ASSERT_TRUE(input->Poll());
    EXPECT_EQ(backs, before + 1);
}

TEST_F(SdlInputOnXTest, AKeyThatComesBeforeOrWhileThePacerSleepsIsHandledOnTheNextFrame) {
    engine::SdlFramePacer pacer;
    pacer.SetTargetFrameRate(1000);  // short frames, so that the quiet spells pass quickly
    PacedFrames(pacer, engine::SdlInput::BUSY_FRAMES * 4);
    // The frame it comes in is quiet too: the spells end short of the pump's own turn.
    for (int quiet = 0; quiet < engine::SdlInput::QUIET_FRAMES_PER_PUMP - 2; ++quiet) {
        PacedFrames(pacer, engine::SdlInput::BUSY_FRAMES + quiet);
        ASSERT_TRUE(input->Poll());
        ASSERT_NE(input->WatchUntilNextPoll(), -1) << "the next frame's pump hangs on the watch";
        const int before = backs;
        if (quiet % 2) {
            // It comes while the frame is drawn, and Xlib reads it before the sleep (as it does
            // while waiting for a reply): the socket the pacer watches stays quiet.
            SendEscape();
            XSync(own, False);
            EndFrame(pacer);
        } else {
            // It comes in the middle of the sleep.
            pacer.SetTargetFrameRate(25);
            std::thread sender([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                OtherPressesEscape();
            });
            EndFrame(pacer);
            sender.join();
            pacer.SetTargetFrameRate(1000);
            EXPECT_EQ(pacer.WatchedReadable(), true) << "after " << quiet << " quiet frames";
        }
        ASSERT_TRUE(input->Poll());
        EXPECT_EQ(backs, before + 1) << "after " << quiet << " quiet frames";
    }
}

}  // namespace
