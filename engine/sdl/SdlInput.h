#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/InputRouter.h"
#include "engine/Vec2.h"
#include "engine/sdl/X11EventProbe.h"

union SDL_Event;

namespace engine {

class Runtime;
class SdlWindow;

// Turns SDL's events into the input router's calls: the left mouse button and each finger are
// pointers (the mouse is pointer 0, fingers 1 and up), Escape and the Android back key are the
// back action, typed text goes to the focused text field. The app is paused while the window is
// minimised or has lost the focus.
// On X, SDL's event pump reads the connection several times over; a quiet frame (no player
// touching anything) is told by one read instead, and the pump runs only when that read finds
// something, for a while after anything happened (SDL settles some changes on later pumps, a
// focus change 200 ms on) and every few frames regardless, for what SDL does on its own clock
// (a signal turned into a quit, the screen saver kept off). That read is spared too when the
// frame pacer watches the connection while it sleeps out the frame before.
class SdlInput {
  public:
    static constexpr int MAX_FINGERS = 10;

    // Frames the pump keeps running after anything happened, and between two pumps when
    // nothing does.
    static constexpr int BUSY_FRAMES = 30;
    static constexpr int QUIET_FRAMES_PER_PUMP = 15;

    SdlInput(Runtime& runtime, SdlWindow& window);

    // Off while a script drives the game: the events are drained and only closing counts.
    void SetPlayerInput(bool on) { playerInput_ = on; }
    // Handles every pending event; false once the window has been closed.
    bool Poll();
    // The descriptor to watch from the end of this frame to the next Poll, when whether that
    // one pumps hangs on it; -1 when it pumps (or not) regardless.
    int WatchUntilNextPoll() const;
    // What that watch saw: whether the descriptor had something to read, nothing if it was not
    // watched all the while.
    void Watched(std::optional<bool> readable) { watched_ = readable; }
    bool Minimised() const { return minimised_; }
    // Whether the window may have changed its drawable size since the last call.
    bool TakeResize();

  private:
    struct Finger {
        std::int64_t id = 0;
        bool down = false;
    };
    // Whether SDL's pump must run this frame.
    bool PumpDue();
    // Whether every frame pumps: off X, or while typing.
    bool PumpsEveryFrame() const;
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    // The play key a key stands for: arrows or A/D turn, Space acts, P pauses.
    static std::optional<InputRouter::Key> PlayKey(int keycode);
    void HandleFinger(const SDL_Event& event);
    // Mouse positions are in window units, drawing in drawable pixels (more on a dense display).
    Vec2 FromWindow(float x, float y) const;
    int FingerPointer(std::int64_t id, bool press);
    void UpdatePause();
    void UpdateTextInput();

    Runtime& runtime_;
    SdlWindow& window_;
    X11EventProbe probe_;
    int busyFrames_ = BUSY_FRAMES;
    int quietFrames_ = 0;
    std::optional<bool> watched_;  // what the watch since the last Poll saw
    bool resized_ = true;          // the first frame takes the size the window opened at
    bool playerInput_ = true;
    bool closed_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::array<Finger, MAX_FINGERS> fingers_{};
};

}  // namespace engine
