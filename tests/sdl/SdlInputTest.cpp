/*
 * Pushes hand-made SDL events onto SDL's queue and checks what engine::SdlInput makes of them:
 * pointer events, back, pauses, typed text, full screen and size changes. Each test gets its own
 * offscreen window and headless runtime, with a recorder on a canvas-sized node that writes a line
 * per call into the fixture's log. Pushed events wait in the queue until Poll runs, so a test
 * pushes a batch, polls directly or through Taken, then compares. Poll's result is checked as
 * well: true to go on, false once a quit event has come.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerHandler.h"
#include "engine/TextInput.h"
#include "engine/sdl/SdlInput.h"
#include "sdl/OffscreenWindow.h"
#include "support/HeadlessRuntime.h"

namespace {

// Writes down what reaches the game: pointer events with their pixel positions, and pauses.
class Recorder : public engine::Component, public engine::PointerHandler {
  public:
    // Points into the fixture and is not owned. It is used without a null check, so it must be set
    // before the first event arrives.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerExit(const engine::PointerEvent& e) override { Note("exit", e); }
    void OnAppBackground(bool paused) override { log->push_back(paused ? "pause" : "resume"); }

  private:
    // Makes lines such as "down 0 90,480". The casts cut off fractions, so the tests pick
    // positions that land on whole pixels.
    void Note(const char* what, const engine::PointerEvent& e) {
        log->push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " +
                       std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
    }
};

// A 360 x 640 window whose whole canvas takes the pointer.
struct SdlInputTest : ::testing::Test {
    // Members are destroyed in reverse order, so the input goes before the runtime and the window
    // it was built on.
    std::unique_ptr<engine::SdlWindow> window;
    testing_support::HeadlessRuntime rt;
    std::unique_ptr<engine::SdlInput> input;
    std::vector<std::string> log;

    void SetUp() override {
        window = sdl_test::OffscreenWindow::Open(360, 640);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // window or input.
        ASSERT_TRUE(window);
        window->SyncScreenSize(rt.Runtime());
        engine::Node* pad = rt.Scene().CreateNode("pad");
        pad->SetSize({720, 1280});
        pad->AddComponent<engine::Image>()->SetRaycastTarget(true);
        pad->AddComponent<Recorder>()->log = &log;
        rt.Runtime().Input().SetBackHandler([this] { log.push_back("back"); });
        input = std::make_unique<engine::SdlInput>(rt.Runtime(), *window);
        input->Poll();  // what the window itself said on opening
        log.clear();
    }

    // SDL copies the event into its queue, so a local one may go out of scope before Poll reads
    // it.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // Takes x and y as SDL gives them, in pixels from the top-left corner; the recorder sees y
    // counted from the bottom, so 160 comes out as 640 - 160 = 480.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Motion claims a held left button even when no press was pushed, so a drag has to
            // depend on an earlier button-down event.
            e.motion = {type, 0, 0, which, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Positions are fractions of the window, again from the top: (0.5, 0.25) is logged as 180,480.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Polls once and empties the log, so each comparison covers only what came since the last one.
    // It expects Poll to return true, so a quit event needs a direct Poll instead.
    std::vector<std::string> Taken() {
        EXPECT_TRUE(input->Poll());
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
};

using Lines = std::vector<std::string>;

TEST_F(SdlInputTest, MouseAndFingersArePointersInDrawablePixelsWithYUp) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // no press: nothing
    Mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    Mouse(SDL_MOUSEMOTION, 100, 170);
    Mouse(SDL_MOUSEBUTTONUP, 100, 170);
    EXPECT_EQ(Taken(), (Lines{"down 0 90,480", "drag 0 100,470", "up 0 100,470"}));

    // The mouse is pointer 0 and fingers take the lowest free id from 1: 77 gets 1 and 99 gets 2,
    // whatever SDL's own ids are.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 99, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 55, 1.0f, 1.0f);  // takes the pointer id that 77 left
    EXPECT_EQ(Taken(), (Lines{"down 1 180,480", "down 2 90,320", "drag 1 180,320", "up 1 180,320",
                              "down 1 360,0"}));

    // SDL's copies (a mouse made of a touch, a touch made of the mouse) would press twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 90, 160, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(Taken(), Lines{});
}

TEST_F(SdlInputTest, APressIsLeftNotReleasedWhenTheWindowLosesIt) {
    Mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    Window(SDL_WINDOWEVENT_LEAVE);  // out of the window the press goes on
    Mouse(SDL_MOUSEMOTION, 100, 170);
    // Here the press ends for good, with its exit logged before the pause.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Mouse(SDL_MOUSEBUTTONUP, 100, 170);  // another window's click: no tap on the game
    EXPECT_EQ(Taken(), (Lines{"down 0 90,480", "exit 0 90,480", "drag 0 100,470", "exit 0 100,470",
                              "pause"}));
}

TEST_F(SdlInputTest, PausesOnceWhileMinimisedOrUnfocusedAndResumesWhenBothAreOver) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Taken(), Lines{"pause"});
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    EXPECT_EQ(Taken(), Lines{});
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Taken(), Lines{"resume"});
}

TEST_F(SdlInputTest, KeysAreBackFullScreenAndTypingWhileATextFieldHasTheFocus) {
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true);  // held down: one back, not many
    Key(SDLK_AC_BACK);
    EXPECT_EQ(Taken(), (Lines{"back", "back"}));
    auto fullscreen = [this] {
        // The desktop mask includes SDL's plain fullscreen bit, so either kind of full screen
        // counts.
        return (SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    Key(SDLK_F11);
    EXPECT_TRUE(input->Poll());
    EXPECT_TRUE(fullscreen());
    Key(SDLK_F11);
    EXPECT_TRUE(input->Poll());
    EXPECT_FALSE(fullscreen());

    auto* field = rt.Scene().CreateNode("field")->AddComponent<engine::TextInput>();
    int submitted = 0;
    field->SetOnSubmit([&] { ++submitted; });
    EXPECT_TRUE(input->Poll());
    EXPECT_FALSE(SDL_IsTextInputActive());  // no focus, no typing (no on-screen keyboard)
    field->Focus();
    EXPECT_TRUE(input->Poll());
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    // The last letter is two bytes in UTF-8, and one backspace must remove both; dropping a single
    // byte would leave a broken character after "Rex".
    SDL_strlcpy(typed.text.text, "Rex\xC3\xA9", sizeof typed.text.text);
    Push(typed);
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    Key(SDLK_KP_ENTER);
    EXPECT_TRUE(input->Poll());
    EXPECT_EQ(field->GetText(), "Rex");
    // Both Enter keys submit, and the text and the focus outlast the first submit.
    EXPECT_EQ(submitted, 2);

    // Typing follows the focus only at the next Poll, hence the poll before each check of SDL's
    // state.
    rt.Runtime().Input().SetFocus(nullptr);
    EXPECT_TRUE(input->Poll());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// TakeResize clears the news it hands over, so a second call in a row returns false.
TEST_F(SdlInputTest, TellsOfASizeChangeOnceAndOnlyWhenTheWindowSaysSo) {
    EXPECT_TRUE(input->TakeResize()) << "the size it opened at";
    EXPECT_FALSE(input->TakeResize());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(input->Poll());
    EXPECT_FALSE(input->TakeResize());
    input->SetPlayerInput(false);  // while a script plays too
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(input->Poll());
    EXPECT_TRUE(input->TakeResize());
    EXPECT_FALSE(input->TakeResize());
}

TEST_F(SdlInputTest, AScriptedSessionIgnoresThePlayerButNotTheCloseButton) {
    input->SetPlayerInput(false);
    Mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    Key(SDLK_ESCAPE);
    // Even the pause for lost focus is held back while player input is off.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Taken(), Lines{});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(input->Poll());
}

}  // namespace
