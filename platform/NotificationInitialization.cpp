/*
 * Asks the manager for the daily reminder at start; with no manager set, nothing is scheduled.
 */
#include "platform/NotificationInitialization.h"

#include "platform/NotificationManager.h"

namespace TROX {

void NotificationInitialization::OnStarted() {
    if (notificationManager)
        notificationManager->ScheduleDailyNotification();
}

}  // namespace TROX
