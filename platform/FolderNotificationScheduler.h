#pragma once

#include <string>

#include "platform/NotificationScheduler.h"

namespace engine {
class Log;
}

namespace TROX {

// A notification service kept in one JSON file of the data folder (notifications.json): the
// channels, the schedules and the messages shown, for scripted sessions and tests, which must
// never touch the user's own service manager. It survives restarts as a device's does.
class FolderNotificationScheduler : public NotificationScheduler {
  public:
    // The latest messages shown are kept, the older ones dropped.
    static constexpr std::size_t SHOWN_LIMIT = 20;

    FolderNotificationScheduler(std::string path, engine::Log& log);

    void RegisterChannel(const Channel& channel) override;
    void CancelChannel(std::string_view channelId) override;
    void Send(const Notification& notification, std::string_view channelId) override;
    void ShowNow(std::string_view title, std::string_view text) override;
    std::vector<Scheduled> ScheduledNotifications() const override;

  private:
    template <class Change>
    void Update(Change change);

    std::string path;
    engine::Log& log;
};

}  // namespace TROX
