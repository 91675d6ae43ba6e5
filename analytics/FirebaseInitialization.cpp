/*
 * Turns the component's start into a dependency check whose callback raises onInitialized on
 * success and otherwise logs the reason.
 */
#include "analytics/FirebaseInitialization.h"

#include "analytics/AnalyticsService.h"

namespace Packs::Analytics {

void FirebaseInitialization::OnStarted() {
    init();
}

void FirebaseInitialization::init() {
    TROX::AnalyticsService* service = TROX::AnalyticsService::DefaultInstance();
    if (!service) {
        GetRuntime().GetLog().Error(
            "Firebase -----> Could not resolve all Firebase dependencies: Missing");
        return;
    }
    // The callback keeps a weak reference, so an answer that comes after this object is gone finds
    // null and ends without touching it.
    service->CheckAndFixDependencies([self = Weak<FirebaseInitialization>()](auto status) {
        FirebaseInitialization* live = self.Get();
        if (!live)
            return;
        if (status != TROX::AnalyticsService::Status::Available) {
            live->GetRuntime().GetLog().Error(
                std::string("Firebase -----> Could not resolve all Firebase dependencies: ") +
                TROX::AnalyticsService::StatusName(status));
            return;
        }
        live->onInitialized.Invoke();
    });
}

}  // namespace Packs::Analytics
