#pragma once

#include <map>
#include <string>

#include "platform/NotificationScheduler.h"

namespace engine {
class Log;
}

namespace TROX {

// The desktop's notification service: messages go to the freedesktop notification service
// (through notify-send), and a schedule becomes a systemd user timer under the XDG config folder,
// so it fires even while the game is not running. Each channel has one timer, so a new schedule
// on a channel replaces the old one. Where no user service manager is reachable nothing is
// scheduled and the log says so once. Programs run detached: the game never waits for them.
class DesktopNotificationScheduler : public NotificationScheduler {
  public:
    explicit DesktopNotificationScheduler(engine::Log& log);
    ~DesktopNotificationScheduler() override;

    void RegisterChannel(const Channel& channel) override;
    void CancelChannel(std::string_view channelId) override;
    void Send(const Notification& notification, std::string_view channelId) override;
    void ShowNow(std::string_view title, std::string_view text) override;
    std::vector<Scheduled> ScheduledNotifications() const override { return scheduled; }

    // The folder of the user's own unit files.
    static std::string UnitFolder();
    // The unit file's text of a command line: each word quoted as systemd reads it, so a title
    // holding quotes, '%' or '$' stays what it is.
    static std::string QuoteForUnit(std::string_view word);

  private:
    bool ServiceManagerReachable();
    void Run(const std::vector<std::string>& arguments);
    void ReapFinished();
    std::string UnitName(std::string_view channelId) const;

    engine::Log& log;
    std::map<std::string, Channel, std::less<>> channels;
    std::vector<Scheduled> scheduled;
    std::vector<int> children;
    bool unreachableReported = false;
    bool notifierMissingReported = false;
};

}  // namespace TROX
