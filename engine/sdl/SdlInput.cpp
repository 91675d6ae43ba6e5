/*
 * Drains SDL's event queue once a frame and passes what the player did to the input router. Poll
 * first brings text input in line with the focus, then lets PumpDue decide whether SDL reads the
 * system's events, and then takes whatever is queued. Between two polls, the caller can watch the
 * descriptor from WatchUntilNextPoll and hand the answer to Watched, which the next PumpDue uses
 * up. Window events also set the minimised and focused flags, from which the pause is worked out.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <utility>

#include "engine/Runtime.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

SdlInput::SdlInput(Runtime& runtime, SdlWindow& window)
    : runtime_(runtime), window_(window), probe_(window.X11Display()) {}

bool SdlInput::PumpsEveryFrame() const {
    // Typing may come from an input method over another connection than X's.
    return !probe_.Available() || textInput_;
}

// Foretells PumpDue without touching its counters, so the conditions of the two must change
// together. With quietFrames_ at 14 the next poll pumps whatever the descriptor says, so there is
// no point in watching it.
int SdlInput::WatchUntilNextPoll() const {
    const bool pumpsRegardless =
        PumpsEveryFrame() || busyFrames_ > 0 || quietFrames_ + 1 >= QUIET_FRAMES_PER_PUMP;
    return pumpsRegardless ? -1 : probe_.Connection();
}

bool SdlInput::PumpDue() {
    // Taken and cleared even when this frame pumps regardless, so an old answer is not used for a
    // later frame.
    const std::optional<bool> watched = std::exchange(watched_, std::nullopt);
    if (PumpsEveryFrame())
        return true;
    if (busyFrames_ > 0) {
        --busyFrames_;
    } else if (probe_.Waiting(watched)) {
        // This frame's pump is the first of the 30, which leaves 29.
        busyFrames_ = BUSY_FRAMES - 1;
    } else if (++quietFrames_ < QUIET_FRAMES_PER_PUMP) {
        // Fourteen quiet frames in a row end here; the fifteenth pumps.
        return false;
    }
    quietFrames_ = 0;
    return true;
}

bool SdlInput::Poll() {
    // Comes before PumpDue, which pumps every frame while textInput_ is set.
    UpdateTextInput();
    // Drops the last frame's presses before this frame's events add new ones.
    runtime_.Input().ForgetKeyPresses();
    if (PumpDue())
        SDL_PumpEvents();
    // What SDL queued by itself (a window event of its own making) is taken with or without
    // a pump.
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // Any event, even one found without a pump, starts the run of 30 pumping frames again.
        busyFrames_ = BUSY_FRAMES;
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            const auto what = event.window.event;
            if (what == SDL_WINDOWEVENT_EXPOSED)
                window_.Exposed();
            else if (what == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     what == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                resized_ = true;
        }
        // With player input off, closing, exposure and size changes have been noted above, but
        // focus and minimising go no further, so they pause nothing.
        if (playerInput_ && event.type != SDL_QUIT)
            Handle(event);
    }
    return !closed_;
}

bool SdlInput::TakeResize() {
    // Reading clears the flag, so several size changes between two calls are reported once.
    return std::exchange(resized_, false);
}

void SdlInput::Handle(const SDL_Event& event) {
    InputRouter& router = runtime_.Input();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as fingers; SDL's mouse copies of them are dropped.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                mouseAt_ = FromWindow(float(event.button.x), float(event.button.y));
                router.PointerDown(0, mouseAt_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press that began here; hovering is not passed on.
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                mouseAt_ = FromWindow(float(event.motion.x), float(event.motion.y));
                router.PointerDrag(0, mouseAt_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                mouseAt_ = FromWindow(float(event.button.x), float(event.button.y));
                router.PointerUp(0, mouseAt_);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
            HandleKey(event);
            break;
        case SDL_KEYUP:
            // Not held back by the focus, unlike the press: a play key held down when a text field
            // takes the focus is still released.
            if (const auto key = PlayKey(event.key.keysym.sym))
                router.KeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            router.TypeText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            UpdatePause();
            break;
        default:
            break;
    }
}

void SdlInput::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The press goes on (it may come back in); whatever it is over is told it left.
            if (mouseDown_)
                runtime_.Input().PointerExit(0, mouseAt_);
            // Neither flag has changed, so the pause needs no update.
            return;
        default:
            return;
    }
    // With mouseDown_ cleared, later motion and the late release are ignored until a new press.
    if ((minimised_ || !focused_) && mouseDown_) {
        // The release will never reach us: the press is left, not released (no stray click).
        mouseDown_ = false;
        runtime_.Input().PointerExit(0, mouseAt_);
    }
    UpdatePause();
}

void SdlInput::HandleKey(const SDL_Event& event) {
    InputRouter& router = runtime_.Input();
    const bool repeat = event.key.repeat != 0;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat)
                router.Back();
            break;
        case SDLK_BACKSPACE:
            // Takes key repeats, unlike the other keys here, so holding it goes on deleting.
            router.Backspace();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Enter confirms what is being typed, else it is the action key.
            if (!repeat && router.Focus())
                router.Submit();
            else if (!repeat)
                router.KeyDown(InputRouter::Key::Action);
            break;
        case SDLK_F11:
            if (!repeat)
                window_.ToggleFullscreen();
            break;
        default:
            // While a text field has the focus, letters and Space are typing.
            if (const auto key = PlayKey(event.key.keysym.sym); key && !router.Focus() && !repeat)
                router.KeyDown(*key);
            break;
    }
}

std::optional<InputRouter::Key> SdlInput::PlayKey(int keycode) {
    // Keycodes follow the keyboard's layout, so A and D are the keys with those letters wherever
    // they sit.
    switch (keycode) {
        case SDLK_LEFT:
        case SDLK_a:
            return InputRouter::Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return InputRouter::Key::Right;
        case SDLK_SPACE:
            return InputRouter::Key::Action;
        case SDLK_p:
            return InputRouter::Key::Pause;
        default:
            return std::nullopt;
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID)  // SDL's touch copies of the mouse
        return;
    // Only a press may claim a pointer; a move or lift of a finger that has none gives -1 and is
    // dropped.
    const int pointer = FingerPointer(finger.fingerId, event.type == SDL_FINGERDOWN);
    if (pointer < 0)
        return;
    // SDL gives finger positions as fractions from the top left, while the router's y runs upward:
    // on a 720 by 1280 drawable, (0.5, 0.25) becomes (360, 960).
    const Vec2 at{finger.x * window_.DrawableWidth(), (1 - finger.y) * window_.DrawableHeight()};
    InputRouter& router = runtime_.Input();
    if (event.type == SDL_FINGERDOWN) {
        router.PointerDown(pointer, at);
    } else if (event.type == SDL_FINGERMOTION) {
        router.PointerDrag(pointer, at);
    } else {
        router.PointerUp(pointer, at);
        // Frees the slot for the next finger; pointer n lives in slot n - 1, as 0 is the mouse.
        fingers_[pointer - 1].down = false;
    }
}

int SdlInput::FingerPointer(std::int64_t id, bool press) {
    // Looks for the finger's own slot first, so it keeps one pointer number from press to lift.
    for (int i = 0; i < MAX_FINGERS; ++i) {
        if (fingers_[i].down && fingers_[i].id == id)
            return i + 1;
    }
    if (!press)
        return -1;
    // The lowest free slot is taken: if pointers 1 and 2 are down and 1 lifts, the next finger
    // becomes pointer 1.
    for (int i = 0; i < MAX_FINGERS; ++i) {
        if (!fingers_[i].down) {
            fingers_[i] = {id, true};
            return i + 1;
        }
    }
    return -1;  // more fingers than pointers: the extra ones are ignored
}

Vec2 SdlInput::FromWindow(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.Handle(), &w, &h);
    const float drawW = float(window_.DrawableWidth()), drawH = float(window_.DrawableHeight());
    // A window of size 0 gets a scale of 1 instead of a division by zero. With a 360 by 640 window
    // drawn at 720 by 1280, the point (90, 160) becomes (180, 960).
    const float sx = w > 0 ? drawW / w : 1, sy = h > 0 ? drawH / h : 1;
    return {x * sx, drawH - y * sy};
}

void SdlInput::UpdatePause() {
    // Either cause is enough to pause and both must be gone to resume. The runtime is told only of
    // changes, so losing the focus and then being minimised pauses it once.
    const bool paused = minimised_ || !focused_;
    if (paused != paused_) {
        paused_ = paused;
        runtime_.SetApplicationPaused(paused);
    }
}

void SdlInput::UpdateTextInput() {
    const bool wanted = playerInput_ && runtime_.Input().Focus() != nullptr;
    // SDL is called only when the wish changes, not on every poll.
    if (wanted == textInput_)
        return;
    textInput_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
