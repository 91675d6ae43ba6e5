/*
 * Races a timed loading bar against an app-open ad to decide what leads to the game scene. Tick
 * drives the bar while isRunLoading is set; the ad routine clears that flag when an ad is
 * available and hands the scene change to the ad's callback. The landing ad runs in its own
 * routine and has no say in the change.
 */
#include "screens/SplashManager.h"

#include <string>

#include "ads/Common.h"
#include "ads/GoogleAdsManager.h"
#include "ads/GoogleAdsNaiveItem.h"
#include "engine/Platform.h"
#include "engine/ProgressBar.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"
#include "platform/Logger.h"

namespace GAME {

void SplashManager::OnStarted() {
    engine::Platform& platform = GetRuntime().GetPlatform();
    platform.SetTargetFrameRate(FRAME_RATE);
    platform.SetScreenNeverSleeps(true);
    StartRoutine(WaitAppOpenAd());
    StartRoutine(ShowLanding());
}

void SplashManager::Tick() {
    // Once the timer has ended or an ad has taken over, the bar just stays full.
    if (!isRunLoading) {
        if (loadingbar)
            loadingbar->SetValue(1);
        return;
    }
    deltaScrolling += DeltaTime();
    // After 7.5 of the default 15 seconds the ratio is 0.5; the game loads on the first frame past
    // 1.
    const float ratio = deltaScrolling / timeScrolling;
    if (ratio <= 1) {
        if (loadingbar)
            loadingbar->SetValue(ratio);
        return;
    }
    deltaScrolling = 0;
    // Cleared before loading, so a later tick cannot load the scene again.
    isRunLoading = false;
    LoadGameScene();
}

void SplashManager::LoadGameScene() {
    GetRuntime().LoadScene(std::string(Constant::SCENE_GAME));
}

engine::Routine SplashManager::WaitAppOpenAd() {
    if (!TROX::Common::IsShowAdsAOA())
        co_return;
    TROX::Logger::Info("ADS -----> BẮT ĐẦU LẤY ADS AOA");
    // The bar keeps running meanwhile: it leads to the game at 15 s if no ad comes.
    co_await engine::WaitUntil{[] {
        const auto* ads = TROX::GoogleAdsManager::Instant();
        // The manager may not exist yet, so a missing one counts as not ready.
        return ads && ads->IsAppOpenAdAvailable();
    }};
    // Stops the timer before the ad opens; otherwise the bar could load the game underneath it.
    isRunLoading = false;
    TROX::Logger::Info("ADS -----> Đã lấy Xong AOA");
    TROX::GoogleAdsManager::Instant()->ShowAppOpen([self = Weak<SplashManager>()](int) {
        if (SplashManager* splash = self.Get())
            splash->LoadGameScene();
    });
}

engine::Routine SplashManager::ShowLanding() {
    if (!TROX::Common::IsShowAdsLanding() || !googleAdsNaiveItem)
        co_return;
    // Keeps the slot hidden until an ad is there to fill it.
    googleAdsNaiveItem->HideAds();
    co_await engine::WaitUntil{[this] { return googleAdsNaiveItem->IsAvailable(); }};
    googleAdsNaiveItem->Show();
    co_await engine::NextFrame{};
}

}  // namespace GAME
