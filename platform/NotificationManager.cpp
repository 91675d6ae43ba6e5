/*
 * Works out the next reminder time from the runtime's local clock and replaces the channel's
 * schedule through the scheduler.
 */
#include "platform/NotificationManager.h"

#include "engine/Runtime.h"
#include "platform/NotificationScheduler.h"

namespace TROX {

std::int64_t NotificationManager::NextFireTime(std::int64_t localWallNanoseconds) {
    constexpr std::int64_t SECOND = 1'000'000'000;
    constexpr std::int64_t DAY = 86400 * SECOND;
    std::int64_t midnight = localWallNanoseconds / DAY * DAY;
    // Division rounds towards zero, so a time before 1970 would land on the following midnight;
    // one day back corrects it.
    if (localWallNanoseconds < 0 && localWallNanoseconds % DAY != 0)
        midnight -= DAY;
    std::int64_t fire = midnight + HOUR * 3600 * SECOND;
    // At exactly 09:00 today still counts. At 10:00 on day zero, 36000 s is past 32400 s, so the
    // result is 118800.
    if (localWallNanoseconds > fire)
        fire += DAY;
    return fire / SECOND;
}

void NotificationManager::Setup() {
    ScheduleDailyNotification();
}

void NotificationManager::ScheduleDailyNotification() {
    // With no scheduler set, the reminder is simply left out.
    if (!scheduler)
        return;
    scheduler->RegisterChannel({CHANNEL, "Daily Notifications", "Thông báo hàng ngày lúc 9h", 4});
    NotificationScheduler::Notification notification;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    notification.firstFire =
        NextFireTime(engine::Runtime::Current().GetClock().LocalWallNanoseconds());
    notification.repeatSeconds = REPEAT_SECONDS;
    // One reminder a day: what an earlier start scheduled goes first.
    scheduler->CancelChannel(CHANNEL);
    scheduler->Send(notification, CHANNEL);
}

}  // namespace TROX
