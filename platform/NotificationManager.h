#pragma once

#include <cstdint>
#include <string>

namespace TROX {

class NotificationScheduler;

// The daily reminder's settings and its scheduling: one notification at the next 09:00 local
// time, repeated every day, on the channel CHANNEL. Scheduling replaces what an earlier start
// scheduled on the channel, so there is always exactly one reminder a day.
class NotificationManager {
  public:
    static constexpr int HOUR = 9;
    static constexpr std::int64_t REPEAT_SECONDS = 86400;

    std::string CHANNEL = "daily_channel";
    std::string title;
    std::string message;
    std::string smallIcon = "icon_0";
    std::string largeIcon = "icon_1";
    NotificationScheduler* scheduler = nullptr;

    void Setup();
    void ScheduleDailyNotification();

    // Local wall-clock seconds of the next 09:00 after the given local time in nanoseconds:
    // today's when it is not yet past, else tomorrow's.
    static std::int64_t NextFireTime(std::int64_t localWallNanoseconds);
};

}  // namespace TROX
