/*
 * Drives the mediation SDK for five ad formats and turns its events into completion calls and
 * analytics. Setup starts the SDK, and its initialised event registers the handlers and begins the
 * first loads. A show method stores the caller's completion in its format's slot, and a later
 * event, or a refusal on the spot, settles it. Full-screen formats are loaded again after they
 * close, while banner and medium rectangle keep a wanted state that is applied when a load
 * arrives. Events reach the manager through a weak reference, so they are dropped once it is gone.
 */
#include "ads/MaxManager.h"

#include <exception>

#include "ads/Common.h"
#include "analytics/AnalyticController.h"
#include "engine/Runtime.h"
#include "platform/Logger.h"

namespace GAME {

namespace {

using TROX::AdFormat;
using TROX::Logger;
using Event = TROX::MediationSdk::Event;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void LogAnalytics(std::string_view eventName) {
    TROX::AnalyticController::LogEvent(eventName, {});
}

// Goes to the engine's log rather than the platform Logger, and drops the line when no runtime
// exists.
void DebugLog(std::string_view line) {
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
        runtime->GetLog().Info(line);
}

}  // namespace

// Settles a request at most once: the slot is emptied before the action runs, so a second event
// for the same show finds nothing to call.
void MaxManager::Complete(Completion& pending, int value) {
    if (!pending)
        return;
    // The action is moved out first because it may start another show, which stores a new
    // completion in this same slot. Clearing after the call would wipe that new one. The explicit
    // nullptr is needed since a moved-from std::function has an unspecified value.
    Completion action = std::move(pending);
    pending = nullptr;
    action(value);
}

// Binds a member function to an SDK event. It uses sdk without a test, so call it only after
// initialisation, which cannot happen without an SDK.
void MaxManager::On(AdFormat format, SdkEvent event, void (MaxManager::*handler)(const Info&)) {
    sdk->On(format, event, [self = Weak<MaxManager>(), handler](const Info& info) {
        if (MaxManager* manager = self.Get())
            (manager->*handler)(info);
    });
}

// Captures just the text and not the manager, so no weak reference is needed. It is added beside a
// handler set with On for the same event and does not replace it.
void MaxManager::LogOn(AdFormat format, SdkEvent event, std::string line) {
    sdk->On(format, event, [line = std::move(line)](const Info&) { DebugLog(line); });
}

void MaxManager::Load(AdFormat format, const std::string& adUnitId) {
    if (sdk)
        sdk->Load(format, adUnitId);
}

// A true result also proves that sdk is set, which is why the show methods call sdk->Show after it
// without testing the pointer again.
bool MaxManager::IsReady(AdFormat format, const std::string& adUnitId) const {
    return sdk && sdk->IsReady(format, adUnitId);
}

// --- start-up ---

void MaxManager::Setup() {
    Logger::Info("MAX SDK INT........");
    if (!sdk)
        return;
    // The handler is registered before Initialize is called, so the answer cannot be missed.
    sdk->OnInitialized([self = Weak<MaxManager>()] {
        if (MaxManager* manager = self.Get())
            manager->OnSdkInitialized();
    });
    sdk->SetSdkKey(sdkKey);
    sdk->Initialize();
}

// Meant to run once per SDK: On adds handlers and does not replace them, so a second run would
// count each impression twice and call each handler twice.
void MaxManager::OnSdkInitialized() {
    isInitialized = true;
    Logger::Info("MAX SDK Initialized");
    isBannerAdLoadedSuccess = false;
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeAOAAds();
    InitializeMRecAds();
}

void MaxManager::InitializeInterstitialAds() {
    On(AdFormat::Interstitial, Event::Loaded, &MaxManager::OnInterstitialLoaded);
    On(AdFormat::Interstitial, Event::Displayed, &MaxManager::OnInterstitialDisplayed);
    On(AdFormat::Interstitial, Event::LoadFailed, &MaxManager::OnInterstitialLoadFailed);
    On(AdFormat::Interstitial, Event::DisplayFailed, &MaxManager::OnInterstitialDisplayFailed);
    On(AdFormat::Interstitial, Event::Hidden, &MaxManager::OnInterstitialHidden);
    // Revenue has two handlers, run in the order of registration: first the one that marks the
    // show as paid, then the log line.
    On(AdFormat::Interstitial, Event::RevenuePaid, &MaxManager::OnInterstitialRevenuePaid);
    LogOn(AdFormat::Interstitial, Event::RevenuePaid, "[TROX]==> Ad Interstitial paid event! <==");
    Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

void MaxManager::InitializeRewardedAds() {
    On(AdFormat::Rewarded, Event::Loaded, &MaxManager::OnRewardedAdLoaded);
    On(AdFormat::Rewarded, Event::LoadFailed, &MaxManager::OnRewardedAdLoadFailed);
    On(AdFormat::Rewarded, Event::DisplayFailed, &MaxManager::OnRewardedAdDisplayFailed);
    On(AdFormat::Rewarded, Event::Displayed, &MaxManager::OnRewardedAdDisplayed);
    On(AdFormat::Rewarded, Event::Clicked, &MaxManager::OnRewardedAdClicked);
    On(AdFormat::Rewarded, Event::Hidden, &MaxManager::OnRewardedAdHidden);
    On(AdFormat::Rewarded, Event::RewardReceived, &MaxManager::OnRewardedAdReceivedReward);
    LogOn(AdFormat::Rewarded, Event::RevenuePaid, "[TROX]==> Ad Reward paid event! <==");
    Load(AdFormat::Rewarded, RewardedAdUnitId);
}

void MaxManager::InitializeBannerAds() {
    Logger::Info("InitializeBannerAds");
    On(AdFormat::Banner, Event::Loaded, &MaxManager::OnBannerLoaded);
    On(AdFormat::Banner, Event::RevenuePaid, &MaxManager::OnBannerRevenuePaid);
    LogOn(AdFormat::Banner, Event::RevenuePaid, "[TROX]==> Ad banner paid event! <==");
    // Load failures and clicks of the banner need nothing of the game.
    sdk->CreateView(AdFormat::Banner, BannerAdUnitId);
    sdk->SetBackgroundColor(BannerAdUnitId, {0, 0, 0, 1});
}

void MaxManager::InitializeAOAAds() {
    Logger::Info("InitializeAOAAds");
    On(AdFormat::AppOpen, Event::LoadFailed, &MaxManager::OnAppOpenLoadFailed);
    On(AdFormat::AppOpen, Event::DisplayFailed, &MaxManager::OnAppOpenDisplayFailed);
    On(AdFormat::AppOpen, Event::Hidden, &MaxManager::OnAppOpenHidden);
    LogOn(AdFormat::AppOpen, Event::RevenuePaid, "[TROX]==> Ad open/resume paid event! <==");
    Load(AdFormat::AppOpen, AppOpenUnitId);
}

void MaxManager::InitializeMRecAds() {
    On(AdFormat::Mrec, Event::Loaded, &MaxManager::OnMRecLoaded);
    On(AdFormat::Mrec, Event::LoadFailed, &MaxManager::OnMRecLoadFailed);
    On(AdFormat::Mrec, Event::Clicked, &MaxManager::OnMRecClicked);
    // As with the banner, creating the view starts the load. The view stays hidden until
    // ShowMRecAd asks for it.
    sdk->CreateView(AdFormat::Mrec, MrecAdUnitID);
    sdk->SetExtraParameter(MrecAdUnitID, "adaptive_mrec", "false");
}

// --- interstitial ---

void MaxManager::ShowInterstitial(const Completion& action) {
    Logger::Info("ShowInterstitial");
    // A completion still waiting from an earlier show is replaced here without being called.
    actionInterstitialCallBack = action;
    // The paid mark belongs to one show, so it is reset before the next one. Otherwise a paid ad
    // would make the following unpaid one report 1.
    isInterstitialPaid = false;
    // Pacing is checked before availability: too early a request completes with 0 even when an ad
    // is ready, and the load makes sure that one is on its way.
    if (!TROX::Common::IsEndTimeDelayInter()) {
        Complete(actionInterstitialCallBack, 0);
        Load(AdFormat::Interstitial, InterstitialAdUnitId);
        Logger::Error("ShowInterstitial: Thời gian delay chưa đủ");
        return;
    }
    // Counts the requests that passed the pacing, whether or not an ad is ready, so this number
    // can be higher than that of the ads displayed.
    LogAnalytics("event_show_interstitial");
    if (IsInterAdAvailable()) {
        isInterstitialShowing = true;
        sdk->Show(AdFormat::Interstitial, InterstitialAdUnitId);
        // The pacing facade is told at the show and again in OnInterstitialHidden, when the ad has
        // closed.
        TROX::Common::UpdateFirstTimeShowInter();
        return;
    }
    Complete(actionInterstitialCallBack, 0);
}

bool MaxManager::IsInterAdAvailable() const {
    return isInitialized && IsReady(AdFormat::Interstitial, InterstitialAdUnitId);
}

void MaxManager::OnInterstitialLoaded(const Info&) {
    Logger::Info("Interstitial loaded");
}

void MaxManager::OnInterstitialLoadFailed(const Info& info) {
    Logger::Info("Interstitial failed to load with error code: " +
                 std::string(TROX::MediationSdk::ErrorName(info.errorCode)));
    Complete(actionInterstitialCallBack, 0);
}

void MaxManager::OnInterstitialDisplayed(const Info& info) {
    TrackAdImpression("inter", info);
}

// The showing flag is cleared before the completion runs, so a caller that asks
// IsInterstitialShowing from its callback reads false.
void MaxManager::OnInterstitialDisplayFailed(const Info& info) {
    Logger::Info("Interstitial failed to display with error code: " +
                 std::string(TROX::MediationSdk::ErrorName(info.errorCode)));
    Load(AdFormat::Interstitial, InterstitialAdUnitId);
    isInterstitialShowing = false;
    Complete(actionInterstitialCallBack, 0);
}

void MaxManager::OnInterstitialRevenuePaid(const Info&) {
    Logger::Info("Interstitial revenue paid");
    // Just remembers the payment. The completion waits for OnInterstitialHidden, so that the game
    // goes on after the ad has left the screen.
    isInterstitialPaid = true;
    LogAnalytics("event_interstitial_success");
}

void MaxManager::OnInterstitialHidden(const Info&) {
    Logger::Info("Interstitial dismissed");
    Load(AdFormat::Interstitial, InterstitialAdUnitId);
    TROX::Common::UpdateFirstTimeShowInter();
    isInterstitialShowing = false;
    // The result depends on the revenue event and not on the display: an ad opened and closed
    // before that event gives 0, one closed after it gives 1.
    Complete(actionInterstitialCallBack, isInterstitialPaid ? 1 : 0);
}

// --- rewarded ---

void MaxManager::ShowRewardedAd(const Completion& action) {
    actionRewardCallBack = action;
    isRewardPaid = false;
    // Read once, so that the logged value and the decision below agree.
    const bool ready = IsReady(AdFormat::Rewarded, RewardedAdUnitId);
    Logger::Info(std::string("ShowRewardedAd: IsRewardedAdReady ") + TrueFalse(ready));
    // Logged before the test, so it counts requests, including those turned down by pacing or for
    // want of an ad.
    LogAnalytics("event_show_reward");
    if (TROX::Common::IsEndTimeDelayReward() && ready) {
        isRewardShowing = true;
        sdk->Show(AdFormat::Rewarded, RewardedAdUnitId);
        TROX::Common::UpdateFirstTimeShowReward();
        return;
    }
    // Either a missing ad or a running delay ends here: the caller gets 0 at once and a load is
    // requested for the next try.
    Complete(actionRewardCallBack, 0);
    Load(AdFormat::Rewarded, RewardedAdUnitId);
}

bool MaxManager::IsRewardAdAvailable() const {
    return isInitialized && IsReady(AdFormat::Rewarded, RewardedAdUnitId);
}

void MaxManager::OnRewardedAdLoaded(const Info&) {
    Logger::Info("OnRewardedAdLoadedEvent");
}

void MaxManager::OnRewardedAdLoadFailed(const Info&) {
    Logger::Info("OnRewardedAdFailedEvent");
    Complete(actionRewardCallBack, 0);
    // Asks again straight after the failure. The SDK raises events from the frame loop and never
    // inside the call, so this cannot recurse into the handler.
    Load(AdFormat::Rewarded, RewardedAdUnitId);
    isRewardShowing = false;
}

void MaxManager::OnRewardedAdDisplayFailed(const Info&) {
    Load(AdFormat::Rewarded, RewardedAdUnitId);
    Logger::Info("OnRewardedAdFailedToDisplayEvent");
    isRewardShowing = false;
    Complete(actionRewardCallBack, 0);
}

void MaxManager::OnRewardedAdDisplayed(const Info& info) {
    Logger::Info("OnRewardedAdDisplayedEvent");
    TrackAdImpression("reward", info);
}

void MaxManager::OnRewardedAdClicked(const Info&) {
    Logger::Info("OnRewardedAdClickedEvent");
}

void MaxManager::OnRewardedAdReceivedReward(const Info&) {
    // The reward is noted here and handed out at the close: OnRewardedAdHidden turns this flag
    // into the 1 the caller receives.
    isRewardPaid = true;
    LogAnalytics("event_reward_success");
    Logger::Info(std::string("OnRewardedAdReceivedRewardEvent: isRewardPaid ") +
                 TrueFalse(isRewardPaid));
}

void MaxManager::OnRewardedAdHidden(const Info&) {
    Logger::Info(std::string("OnRewardedAdDismissedEvent: isRewardPaid ") +
                 TrueFalse(isRewardPaid));
    TROX::Common::UpdateFirstTimeShowReward();
    // The next ad is requested before the completion runs, so a callback that shows another
    // rewarded ad finds its load already asked for.
    Load(AdFormat::Rewarded, RewardedAdUnitId);
    isRewardShowing = false;
    // Closing before the reward event leaves isRewardPaid false and yields 0.
    Complete(actionRewardCallBack, isRewardPaid ? 1 : 0);
}

// --- banner ---

void MaxManager::ShowBanner(const Completion& action) {
    Logger::Info(std::string("ShowBanner: ") + TrueFalse(isBannerAdLoadedSuccess));
    // An empty action keeps the stored one. OnBannerLoaded relies on this when it repeats a
    // waiting show with no action of its own.
    if (action)
        actionBannerCallBack = action;
    // The wish is remembered in the status and OnBannerLoaded carries it out. The loaded flag also
    // stands for a present SDK, since an SDK event is what sets it.
    if (!isBannerAdLoadedSuccess) {
        currentBannerAdStatus = MaxAdsStatus::ShowAfterAdLoaded;
        return;
    }
    sdk->ShowView(BannerAdUnitId);
    LogAnalytics("event_show_banner");
    currentBannerAdStatus = MaxAdsStatus::Showing;
    if (actionBannerCallBack)
        actionBannerCallBack(1);  // it stays stored for the next show
}

void MaxManager::OnBannerLoaded(const Info& info) {
    isBannerAdLoadedSuccess = true;
    // A waiting show runs now and moves the status from ShowAfterAdLoaded to Showing, so the next
    // test passes in the same call. The first ad of a waiting banner is therefore counted as an
    // impression too.
    if (currentBannerAdStatus == MaxAdsStatus::ShowAfterAdLoaded)
        ShowBanner({});
    // Each later load counts as a new impression while the status is Showing. Loads that arrive
    // while the banner is hidden are not counted.
    if (currentBannerAdStatus == MaxAdsStatus::Showing) {
        isBannerShowing = true;
        TrackAdImpression("banner", info);
    }
}

void MaxManager::OnBannerRevenuePaid(const Info&) {
    Logger::Info("Banner ad revenue paid");
}

void MaxManager::SetBannerPosition(float, float yOffset) {
    // The horizontal offset is ignored. The vertical one is cut to a whole number and sent as
    // text, so 12.9 goes out as "12".
    if (sdk)
        sdk->SetExtraParameter(BannerAdUnitId, "extra_bottom_margin", std::to_string(int(yOffset)));
}

void MaxManager::HideBanner() {
    if (sdk)
        sdk->HideView(BannerAdUnitId);
    // Set even without an SDK. It also cancels a show that is waiting for its load, since
    // OnBannerLoaded acts on ShowAfterAdLoaded alone.
    currentBannerAdStatus = MaxAdsStatus::Hide;
}

// --- app-open ---

void MaxManager::ShowAppOpen(const Completion& action) {
    const bool available = IsAppOpenAdAvailable();
    Logger::Info(std::string("ShowAppOpen: ") + TrueFalse(available));
    if (action)
        actionAppOpenCallBack = action;
    // App-open ads are not held back by any pacing here. After a show, the completion is settled
    // by the display-failed handler with 0 or by the hidden handler with 1.
    if (available) {
        LogAnalytics("event_show_app_open");
        sdk->Show(AdFormat::AppOpen, AppOpenUnitId);
    }
}

bool MaxManager::IsAppOpenAdAvailable() const {
    return isInitialized && IsReady(AdFormat::AppOpen, AppOpenUnitId);
}

void MaxManager::OnAppOpenLoadFailed(const Info&) {
    Complete(actionAppOpenCallBack, 0);
}

void MaxManager::OnAppOpenDisplayFailed(const Info&) {
    Complete(actionAppOpenCallBack, 0);
    Load(AdFormat::AppOpen, AppOpenUnitId);
}

void MaxManager::OnAppOpenHidden(const Info&) {
    Load(AdFormat::AppOpen, AppOpenUnitId);
    // Closing is enough for a 1 here; unlike the interstitial, no revenue event is needed.
    Complete(actionAppOpenCallBack, 1);
}

// --- medium rectangle ---

void MaxManager::ShowMRecAd(const Completion& action) {
    actionMercCallBack = action;
    // The wish outlives this call: when the rectangle is not available yet, OnMRecLoaded shows it
    // later.
    _isMrecCurrentlyAllow = true;
    const bool available = IsMercAvailable();
    Logger::Info(std::string("CALL SHOW MERC: ") + TrueFalse(available));
    if (available) {
        sdk->ShowView(MrecAdUnitID);
        // The completion stays stored on this path, and OnMRecClicked calls it with 1.
        return;
    }
    Complete(actionMercCallBack, 0);  // the wish to show stays set
}

void MaxManager::HideMRecAd() {
    // The completion is dropped without a call, so a caller that hides the rectangle gets no
    // result.
    actionMercCallBack = nullptr;
    _isMrecCurrentlyAllow = false;
    if (sdk)
        sdk->HideView(MrecAdUnitID);
}

void MaxManager::LoadMrec() {
    Load(AdFormat::Mrec, MrecAdUnitID);
}

void MaxManager::ManuallyLoadMrec() {
    // The timed refresh is stopped before loading by hand, and OnMRecLoaded starts it again when
    // the new ad is there.
    if (sdk)
        sdk->StopAutoRefresh(MrecAdUnitID);
    LoadMrec();
}

void MaxManager::OnMRecLoaded(const Info& info) {
    DebugLog("[TROX]==> Mrec ad loaded " + info.adUnitId + " <==");
    sdk->StartAutoRefresh(MrecAdUnitID);
    // Must be set before ShowMRecAd below, which asks IsMercAvailable and would otherwise take the
    // path that completes with 0.
    _isMRecCreated = true;
    DebugLog(std::string("[TROX]==> Mrec ad loaded ") + TrueFalse(_isMrecCurrentlyAllow) + " <==");
    // Passes the stored completion back to itself, so a wish from before the load keeps its click
    // callback. If that earlier request already completed with 0, the slot is empty and the
    // rectangle shows without one.
    if (_isMrecCurrentlyAllow)
        ShowMRecAd(actionMercCallBack);
}

void MaxManager::OnMRecLoadFailed(const Info& info) {
    DebugLog("[TROX]==>Mrec ad failed to load with error code: " +
             std::string(TROX::MediationSdk::ErrorName(info.errorCode)) + " <==");
    // Availability goes with the failed load, so ShowMRecAd completes with 0 until a load
    // succeeds.
    _isMRecCreated = false;
}

void MaxManager::OnMRecClicked(const Info&) {
    DebugLog("[TROX]==> Mrec ad clicked <==");
    if (actionMercCallBack) {
        // A std::exception from the game's callback is logged here and does not travel up into the
        // SDK's event loop. The slot is cleared afterwards either way, so one show reports one
        // click.
        try {
            actionMercCallBack(1);
        } catch (const std::exception& error) {
            DebugLog(std::string("[TROX]==> invoke Mrec click callback error: ") + error.what() +
                     " <==");
        }
    }
    actionMercCallBack = nullptr;
}

// --- impressions ---

void MaxManager::TrackAdImpression(std::string_view tag, const Info& info) {
    DebugLog("TrackAdImpression:" + std::string(tag) + "|" + info.adUnitId);
    // A lambda builds the list afresh for each of the two events, which carry the same values: the
    // unit and network from the event, and the revenue stated in USD.
    auto parameters = [&] {
        return std::vector<TROX::AnalyticController::Parameter>{
            {std::string(_adPlatformKey), adPlatform},
            {std::string(_adSourceKey), info.networkName},
            {std::string(_adUnitNameKey), info.adUnitId},
            {std::string(_adValueKey), info.revenue},
            {std::string(_adCurrencyKey), std::string("USD")},
        };
    };
    TROX::AnalyticController::LogEvent("ad_impression", parameters());
    TROX::AnalyticController::LogEvent("ad_max", parameters());
}

}  // namespace GAME
