#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/GameApp.h"
#include "app/SessionHost.h"
#include "engine/InstanceLock.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace GAME {

// plindo's host: the game in a desktop window. A player's session runs frames of measured
// length on the system's wall clock; a scripted one runs the script's fixed steps on a
// simulated clock, each frame drawn and shown at the display's pace so that it can be watched.
class WindowHost : public SessionHost {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Opens the window and starts the game in it; null with SDL's reason when there is no
    // display. processStart is when the program started, for the log's start-up time.
    static std::unique_ptr<WindowHost> Open(const SessionOptions& options, TimePoint processStart,
                                            std::string& error);
    ~WindowHost() override;

    engine::Runtime& GetRuntime() override { return app.GetRuntime(); }
    std::uint64_t Seed() const override { return app.Seed(); }
    void Frame(float dt) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    // The player's loop, until the window is closed or the game quits.
    void Run();
    // The data folder's lock, held while the window is open; a second copy's call brings the
    // window to the front.
    void KeepInstanceLock(std::unique_ptr<engine::InstanceLock> lock) {
        instance = std::move(lock);
    }

  private:
    WindowHost(std::unique_ptr<engine::SdlWindow> window, const SessionOptions& options,
               TimePoint processStart);
    // Draws the frame and presents it.
    void Show();
    // The frame's time since the last lap goes to this one, when statistics are kept.
    void Lap(FrameStats::Lap lap);
    std::string MillisecondsSinceStart() const;

    std::unique_ptr<engine::SdlWindow> window;
    engine::SdlRenderer renderer;
    engine::SdlAudio audio;
    engine::SdlFramePacer pacer;
    engine::SdlPlatform platform;
    GameApp app;
    engine::SdlInput input;
    bool scripted;
    bool open = true;
    float measuredDelta;
    TimePoint processStart;
    bool firstFrameShown = false;
    std::unique_ptr<engine::InstanceLock> instance;
    // A second copy's call is looked for every few frames (a read of the system's each time).
    static constexpr std::uint32_t FRAMES_PER_CALL_CHECK = 16;
    std::uint32_t framesToCallCheck = 0;
    std::unique_ptr<FrameStats> stats;  // only when asked for
};

}  // namespace GAME
