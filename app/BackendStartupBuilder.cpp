/*
 * Assembles the long-lived backend part of a run: default settings, the choice of notification
 * scheduler, and a set of services, initializers and push callbacks under one root node that
 * outlives its scene. Values flow from the runtime's settings into the components and the caller's
 * NotificationManager. BuildOnce reads notifications.scheduler, so a scheduler has to be assigned
 * there beforehand if pushes are to reach it. The root stays inactive until the wiring is
 * finished, and an existing analytics service marks the work as done.
 */
#include "app/BackendStartupBuilder.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsService.h"
#include "analytics/FirebaseInitialization.h"
#include "analytics/RemoteConfigController.h"
#include "analytics/RemoteConfigService.h"
#include "app/SceneKit.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "leaderboard/APIConstant.h"
#include "persistence/SaveData.h"
#include "platform/DesktopNotificationScheduler.h"
#include "platform/FolderNotificationScheduler.h"
#include "platform/NotificationInitialization.h"
#include "platform/OneSignalInitializer.h"
#include "platform/PushService.h"
#include "screens/Toast.h"

namespace GAME {

void BackendStartupBuilder::DeclareSettings(engine::Settings& settings) {
    settings.Declare(NOTIFICATION_TITLE, "Plindo");
    settings.Declare(NOTIFICATION_TEXT, "The eggs are back! Come and beat your best score today.");
    settings.Declare(NOTIFICATION_SMALL_ICON, "icon_0");
    settings.Declare(NOTIFICATION_LARGE_ICON, "icon_1");
    settings.Declare(NOTIFICATION_CHANNEL, "daily_channel");
    settings.Declare(NOTIFICATION_SCHEDULER, "desktop");
    settings.Declare(ONESIGNAL_APP_ID, "plindo-desktop");
    settings.Declare(TROX::AnalyticsService::SETTING, "on");
}

// A scripted run gets the folder scheduler whatever the setting says, because scripted is tested
// first. Otherwise the exact word "folder" selects it, and another value, even a misspelt one,
// ends at the desktop scheduler.
std::unique_ptr<TROX::NotificationScheduler> BackendStartupBuilder::MakeScheduler(
    engine::Runtime& runtime, bool scripted, const std::string& dataDir) {
    if (scripted || runtime.GetSettings().Get(NOTIFICATION_SCHEDULER) == "folder")
        return std::make_unique<TROX::FolderNotificationScheduler>(dataDir + "/notifications.json",
                                                                   runtime.GetLog());
    return std::make_unique<TROX::DesktopNotificationScheduler>(runtime.GetLog());
}

void BackendStartupBuilder::BuildOnce(engine::Scene& scene,
                                      TROX::NotificationManager& notifications) {
    // A repeat call leaves here before touching notifications, so a different manager passed later
    // keeps its old texts and channel.
    if (TROX::AnalyticsService::DefaultInstance())
        return;  // built by the run's first scene, and still running
    engine::Runtime& runtime = scene.GetRuntime();
    engine::Settings& settings = runtime.GetSettings();
    SceneKit kit(scene);
    engine::Node* root = kit.Node("BackendStartup", nullptr);
    root->SetActiveFlag(false);
    root->SurviveSceneChanges();

    // The services first: tree order is tick order, so they answer what was asked of them
    // in the frame before.
    kit.Node("AnalyticsService", root)->AddComponent<TROX::AnalyticsService>();
    kit.Node("RemoteConfigService", root)->AddComponent<TROX::RemoteConfigService>();
    auto* push = kit.Node("PushService", root)->AddComponent<TROX::PushService>();
    push->serverUrl = [] { return APIConstant::HOST(); };
    push->deviceId = [] { return SaveData::GetDeviceId(); };
    TROX::NotificationScheduler* scheduler = notifications.scheduler;
    // The callback outlives this call. It holds a reference to runtime and its own copy of the
    // scheduler pointer, so both objects must live as long as the push service, and a scheduler
    // assigned later is not picked up here.
    push->onMessage = [&runtime, scheduler](const std::string& title, const std::string& text) {
        if (scheduler)
            scheduler->ShowNow(title, text);
        // Looked up per message, since the scene that built this node may be gone by then. With no
        // active scene or no toast in it, the message goes just to the scheduler.
        engine::Scene* scene = runtime.ActiveScene();
        if (auto* toast = scene ? scene->FindComponent<TROX::Toast>(false) : nullptr)
            toast->ShowToast(text);
    };

    kit.Node("AnalyticController", root)->AddComponent<TROX::AnalyticController>();
    auto* firebase = kit.Node("FirebaseInitialization", root)
                         ->AddComponent<Packs::Analytics::FirebaseInitialization>();
    // Both listeners are in place before activation, so they are there however early the component
    // raises its event.
    firebase->onInitialized.AddListener(TROX::AnalyticController::Setup);
    firebase->onInitialized.AddListener(TROX::RemoteConfigController::Setup);

    auto* oneSignal = kit.Node("OneSignalInitializer", root)->AddComponent<OneSignalInitializer>();
    oneSignal->YOUR_ONESIGNAL_APP_ID = settings.Get(ONESIGNAL_APP_ID);
    oneSignal->pushService = push;

    notifications.CHANNEL = settings.Get(NOTIFICATION_CHANNEL);
    notifications.title = settings.Get(NOTIFICATION_TITLE);
    notifications.message = settings.Get(NOTIFICATION_TEXT);
    notifications.smallIcon = settings.Get(NOTIFICATION_SMALL_ICON);
    notifications.largeIcon = settings.Get(NOTIFICATION_LARGE_ICON);
    // The component keeps the manager's address, not a copy, so the manager must outlive this
    // node.
    kit.Node("NotificationInitialization", root)
        ->AddComponent<TROX::NotificationInitialization>()
        ->notificationManager = &notifications;

    root->SetActiveFlag(true);
}

}  // namespace GAME
