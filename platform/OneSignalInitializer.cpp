/*
 * Logs its start, then gives the scene's identifier to the push service, if set.
 */
#include "platform/OneSignalInitializer.h"

#include "engine/Runtime.h"
#include "platform/PushService.h"

void OneSignalInitializer::OnStarted() {
    GetRuntime().GetLog().Info("[TROX] -----> OneSignalInitializer");
    if (pushService)
        pushService->Initialize(YOUR_ONESIGNAL_APP_ID);
}
