#pragma once

#include <cstdint>
#include <memory>

#include "app/SessionOptions.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "platform/NotificationManager.h"
#include "platform/NotificationScheduler.h"

namespace GAME {

// The game in a runtime: clock, random seed, preference store and log in the data folder, the
// build settings, and the two scenes. The host program brings the backend and runs the frames.
class GameApp {
  public:
    enum class Mode {
        // A player's session: the wall clock follows the system's, nothing is journalled.
        Play,
        // A scripted session that replays exactly: a simulated wall clock, leaderboard answers
        // on the frame after their request, the device id drawn from the seed, and journals of
        // what played and what was sent, for the dumps.
        Script,
    };

    GameApp(const SessionOptions& options, engine::Runtime::Backend backend, Mode mode,
            bool logToStandardError);

    engine::Runtime& GetRuntime() { return *runtime; }
    std::uint64_t Seed() const { return seed; }
    // Every build setting with its built-in value.
    static void DeclareSettings(engine::Settings& settings);

    TROX::NotificationScheduler& Notifications() { return *scheduler; }

  private:
    std::uint64_t seed;
    // Both outlive the runtime, whose start-up components hold them.
    std::unique_ptr<TROX::NotificationScheduler> scheduler;
    TROX::NotificationManager notificationManager;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace GAME
