#pragma once

#include <memory>

#include "engine/Settings.h"
#include "platform/NotificationManager.h"
#include "platform/NotificationScheduler.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace GAME {

// The backend's part of the start-up, built into the first scene of a run (the splash, or the
// scene "Game" when a scripted session starts there) on nodes that survive the scene changes:
// the analytics and remote configuration services, the analytics dependency check whose start-up
// event sets up the analytics facade and the remote configuration, the push start-up, and the
// daily reminder. Later scenes find it running and build nothing.
class BackendStartupBuilder {
  public:
    static constexpr std::string_view NOTIFICATION_TITLE = "NOTIFICATION_TITLE";
    static constexpr std::string_view NOTIFICATION_TEXT = "NOTIFICATION_TEXT";
    static constexpr std::string_view NOTIFICATION_SMALL_ICON = "NOTIFICATION_SMALL_ICON";
    static constexpr std::string_view NOTIFICATION_LARGE_ICON = "NOTIFICATION_LARGE_ICON";
    static constexpr std::string_view NOTIFICATION_CHANNEL = "NOTIFICATION_CHANNEL";
    // "desktop" (the desktop's own service) or "folder" (kept in the data folder).
    static constexpr std::string_view NOTIFICATION_SCHEDULER = "NOTIFICATION_SCHEDULER";
    static constexpr std::string_view ONESIGNAL_APP_ID = "ONESIGNAL_APP_ID";

    static void DeclareSettings(engine::Settings& settings);
    // The notification service of a run: scripted sessions always keep theirs in the data
    // folder, never in the user's service manager.
    static std::unique_ptr<TROX::NotificationScheduler> MakeScheduler(engine::Runtime& runtime,
                                                                      bool scripted,
                                                                      const std::string& dataDir);
    static void BuildOnce(engine::Scene& scene, TROX::NotificationManager& notifications);
};

}  // namespace GAME
