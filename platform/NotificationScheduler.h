#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TROX {

// The device's notification service: channels, notifications scheduled on them (a first fire
// time in local wall-clock seconds since 1970 and a repeat interval), and messages shown at once.
class NotificationScheduler {
  public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;  // none 0, low 2, default 3, high 4
    };
    struct Notification {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        std::int64_t firstFire = 0;
        std::int64_t repeatSeconds = 0;
    };
    struct Scheduled {
        std::string channel;
        Notification notification;
    };

    virtual ~NotificationScheduler() = default;
    virtual void RegisterChannel(const Channel& channel) = 0;
    // Takes back every notification scheduled on the channel.
    virtual void CancelChannel(std::string_view channelId) = 0;
    virtual void Send(const Notification& notification, std::string_view channelId) = 0;
    // A message shown now, outside any schedule (push messages).
    virtual void ShowNow(std::string_view title, std::string_view text) = 0;
    virtual std::vector<Scheduled> ScheduledNotifications() const = 0;
};

}  // namespace TROX
