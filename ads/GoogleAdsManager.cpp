/*
 * Loads and shows one banner and one app-open ad through the second network's SDK, holding each as
 * a handle where 0 means none. SetSdk has to come before Setup. Once the SDK is initialized, an
 * app-open ad is loaded, a banner view is created but not yet loaded, and the native manager is
 * asked for an ad. Showing a banner builds a fresh view and loads it, while an app-open ad that
 * closes or fails to show runs the stored completion and is replaced by a new load.
 */
#include "ads/GoogleAdsManager.h"

#include "ads/GoogleAdsNativeManager.h"
#include "engine/Runtime.h"
#include "platform/Logger.h"

namespace TROX {

namespace {

using Event = SecondNetworkSdk::Event;

// Drops the line when there is no engine runtime to log to.
void DebugLog(std::string_view line) {
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
        runtime->GetLog().Info(line);
}

}  // namespace

void GoogleAdsManager::Setup() {
    if (!sdk)
        return;
    // The callbacks change the handles and completions without a lock, so they have to arrive on
    // the main thread. Set before Initialize so that its own completion is covered too.
    sdk->SetEventsOnMainThread(true);
    // The SDK may answer after the manager is gone, so the callbacks hold a weak reference and do
    // nothing once it is empty.
    sdk->Initialize([self = Weak<GoogleAdsManager>()] {
        GoogleAdsManager* manager = self.Get();
        if (!manager)
            return;
        DebugLog("AdsGoogleManager Initialize Success !!");
        manager->LoadAppOpenAd();
        manager->CreateBanner(manager->sdk->AdaptiveBannerSize());
        if (auto* native = GAME::GoogleAdsNativeManager::Instant())
            native->LoadAd();
    });
}

// --- banner ---

void GoogleAdsManager::ShowBannerAdaptive(const Completion& action) {
    if (sdk)
        ShowBannerOfSize(action, sdk->AdaptiveBannerSize());
}

void GoogleAdsManager::ShowBanner(const Completion& action) {
    if (sdk)
        ShowBannerOfSize(action, sdk->StandardBannerSize());
}

void GoogleAdsManager::ShowBannerOfSize(const Completion& action, SecondNetworkSdk::Size size) {
    // An empty action keeps the previous one, so ShowBannerAdaptive({}) from GoogleAdsNaiveItem
    // runs the last callback given once more.
    if (action)
        actionBannerCallBack = action;
    CreateBanner(size);
    // One more try when the first creation gave no handle.
    if (!bannerView)
        CreateBanner(size);
    RegisterBannerHandlers();
    if (bannerView)
        sdk->LoadBanner(bannerView);
    // The 1 does not mean that an ad has loaded; load results reach the banner handlers, which
    // only log them.
    if (actionBannerCallBack)
        actionBannerCallBack(1);  // the request went out; it stays stored
}

void GoogleAdsManager::CreateBanner(SecondNetworkSdk::Size size) {
    // The old view goes first, or its handle would be overwritten and it could no longer be
    // destroyed. The sdk must not be null here; the callers check it.
    HideBanner();
    bannerView = sdk->CreateBanner(BannerAdUnitId, size);
}

void GoogleAdsManager::RegisterBannerHandlers() {
    if (!bannerView) {
        Logger::Error("Banner view is null");
        return;
    }
    // Copied so that the response info is read from the view the event belongs to, even if
    // bannerView has been replaced since.
    const Handle banner = bannerView;
    sdk->OnBannerEvents(
        banner, [self = Weak<GoogleAdsManager>(), banner](Event event, const std::string& text) {
            GoogleAdsManager* manager = self.Get();
            if (!manager)
                return;
            switch (event) {
                case Event::Loaded:
                    DebugLog("Banner view loaded an ad with response : " +
                             manager->sdk->BannerResponseInfo(banner));
                    break;
                case Event::LoadFailed:
                    Logger::Error("Banner view failed to load an ad with error : " + text);
                    break;
                case Event::Impression:
                    DebugLog("Banner view recorded an impression.");
                    break;
                case Event::Clicked:
                    DebugLog("Banner view was clicked.");
                    break;
                case Event::FullScreenOpened:
                    DebugLog("Banner view full screen content opened.");
                    break;
                case Event::FullScreenClosed:
                    DebugLog("Banner view full screen content closed.");
                    break;
                case Event::Paid:
                case Event::FullScreenFailed:
                    break;
            }
        });
}

// Can be called repeatedly: the handle is 0 after the first call, so nothing is destroyed twice.
void GoogleAdsManager::HideBanner() {
    if (bannerView && sdk)
        sdk->DestroyBanner(bannerView);
    bannerView = 0;
}

void GoogleAdsManager::SetBannerPosition(float x, float yOffset) {
    if (bannerView && sdk)
        sdk->SetBannerPosition(bannerView, x, yOffset);
}

// --- app-open ---

void GoogleAdsManager::LoadAppOpenAd() {
    // Until the new ad arrives the handle is 0 and IsAppOpenAdAvailable returns false.
    HideAppOpen();
    sdk->LoadAppOpen(AppOpenUnitId, [self = Weak<GoogleAdsManager>()](
                                        Handle ad, const std::optional<std::string>& error) {
        if (GoogleAdsManager* manager = self.Get())
            manager->OnAppOpenLoaded(ad, error);
    });
}

// Stores the handle only when there is no error and the ad is not null; otherwise appOpenAd stays
// 0.
void GoogleAdsManager::OnAppOpenLoaded(Handle ad, const std::optional<std::string>& error) {
    if (error) {
        Logger::Error("App open ad failed to load an ad with error : " + *error);
        return;
    }
    if (!ad) {
        Logger::Error(
            "Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    appOpenAd = ad;
    sdk->OnAppOpenEvents(ad, [self = Weak<GoogleAdsManager>()](Event event, const std::string&) {
        if (GoogleAdsManager* manager = self.Get())
            manager->OnAppOpenEvent(event);
    });
}

void GoogleAdsManager::OnAppOpenEvent(Event event) {
    switch (event) {
        case Event::Paid:
            Logger::Error("----------------->OnAdPaid");
            break;
        case Event::Impression:
            Logger::Error("----------------->OnAdImpressionRecorded");
            break;
        case Event::Clicked:
            Logger::Error("----------------->OnAdClicked");
            break;
        case Event::FullScreenOpened:
            Logger::Error("----------------->OnAdFullScreenContentOpened");
            break;
        case Event::FullScreenClosed:
        case Event::FullScreenFailed: {
            const bool closed = event == Event::FullScreenClosed;
            Logger::Error(closed ? "----------------->OnAdFullScreenContentClosed"
                                 : "----------------->OnAdFullScreenContentFailed");
            // The stored completion is cleared before it runs, so it runs once for each showing
            // and may store a new one without losing it. It gets 1 for a closed ad and 0 for one
            // that failed to show.
            if (Completion action = std::exchange(actionAppOpenCallBack, nullptr))
                action(closed ? 1 : 0);
            // The ad is used up either way: this destroys it and asks for the next.
            LoadAppOpenAd();
            break;
        }
        case Event::Loaded:
        case Event::LoadFailed:
            break;
    }
}

bool GoogleAdsManager::IsAppOpenAdAvailable() const {
    // The order matters: the SDK is asked only when both the handle and the pointer are set.
    return appOpenAd && sdk && sdk->CanShowAppOpen(appOpenAd);
}

void GoogleAdsManager::ShowAppOpen(const Completion& action) {
    const bool available = IsAppOpenAdAvailable();
    Logger::Info(available ? "ShowAppOpen: True" : "ShowAppOpen: False");
    // Stored before the ad is shown, because the close or failure event runs it later. Without an
    // available ad it is stored but not run by this call.
    if (action)
        actionAppOpenCallBack = action;
    if (available)
        sdk->ShowAppOpen(appOpenAd);
}

void GoogleAdsManager::HideAppOpen() {
    if (appOpenAd && sdk)
        sdk->DestroyAppOpen(appOpenAd);
    appOpenAd = 0;
}

}  // namespace TROX
