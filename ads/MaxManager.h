#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/MediationSdk.h"
#include "platform/Singleton.h"

namespace GAME {

// The banner's wanted display state.
enum class MaxAdsStatus { None = 0, Showing = 1, Hide = 2, ShowAfterAdLoaded = 3 };

// The door to the mediation ad SDK: it starts the SDK, keeps one interstitial, one rewarded ad,
// one banner, one app-open ad and one medium rectangle loaded, shows them on request and tells
// each request's outcome to the caller's completion (1 shown / earned, 0 not). Interstitials and
// rewarded ads obey the pacing of the settings facade; shows, impressions and revenue go to
// analytics. Without an SDK (ads switched off) nothing ever initialises, so every request
// completes with 0.
class MaxManager : public TROX::Singleton<MaxManager> {
  public:
    using Completion = std::function<void(int)>;

    static constexpr std::string_view _adPlatformKey = "ad_platform";
    static constexpr std::string_view _adSourceKey = "ad_source";
    static constexpr std::string_view _adUnitNameKey = "ad_unit_name";
    static constexpr std::string_view _adValueKey = "value";
    static constexpr std::string_view _adCurrencyKey = "currency";

    // Deployment settings, set by the start-up scene.
    std::string sdkKey;
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId, AppOpenUnitId, MrecAdUnitID;
    std::string adPlatform;
    // The SDK to talk to; none when ads are off.
    void SetSdk(TROX::MediationSdk* value) { sdk = value; }

    void Setup();
    void ShowInterstitial(const Completion& action);
    bool IsInterAdAvailable() const;
    bool IsInterstitialShowing() const { return isInterstitialShowing; }
    void ShowRewardedAd(const Completion& action);
    bool IsRewardAdAvailable() const;
    bool IsRewardShowing() const { return isRewardShowing; }
    void ShowBanner(const Completion& action);
    void SetBannerPosition(float x, float yOffset);
    void HideBanner();
    void ShowAppOpen(const Completion& action);
    bool IsAppOpenAdAvailable() const;
    void ShowMRecAd(const Completion& action);
    void HideMRecAd();
    bool IsMercAvailable() const { return isInitialized && _isMRecCreated; }
    void LoadMrec();
    void ManuallyLoadMrec();

    bool isBannerShowing = false;
    bool isInterstitialShowing = false;
    bool isRewardShowing = false;

  private:
    using Info = TROX::MediationSdk::AdInfo;
    using SdkEvent = TROX::MediationSdk::Event;

    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeAOAAds();
    void InitializeMRecAds();
    void On(TROX::AdFormat format, SdkEvent event, void (MaxManager::*handler)(const Info&));
    // Writes a line to the engine's debug log when the event comes.
    void LogOn(TROX::AdFormat format, SdkEvent event, std::string line);
    void TrackAdImpression(std::string_view tag, const Info& info);
    void Load(TROX::AdFormat format, const std::string& adUnitId);
    bool IsReady(TROX::AdFormat format, const std::string& adUnitId) const;
    // Calls and forgets the pending completion, if any.
    static void Complete(Completion& pending, int value);

    void OnInterstitialLoaded(const Info& info);
    void OnInterstitialLoadFailed(const Info& info);
    void OnInterstitialDisplayed(const Info& info);
    void OnInterstitialDisplayFailed(const Info& info);
    void OnInterstitialRevenuePaid(const Info& info);
    void OnInterstitialHidden(const Info& info);
    void OnRewardedAdLoaded(const Info& info);
    void OnRewardedAdLoadFailed(const Info& info);
    void OnRewardedAdDisplayFailed(const Info& info);
    void OnRewardedAdDisplayed(const Info& info);
    void OnRewardedAdClicked(const Info& info);
    void OnRewardedAdReceivedReward(const Info& info);
    void OnRewardedAdHidden(const Info& info);
    void OnBannerLoaded(const Info& info);
    void OnBannerRevenuePaid(const Info& info);
    void OnAppOpenLoadFailed(const Info& info);
    void OnAppOpenDisplayFailed(const Info& info);
    void OnAppOpenHidden(const Info& info);
    void OnMRecLoaded(const Info& info);
    void OnMRecLoadFailed(const Info& info);
    void OnMRecClicked(const Info& info);

    TROX::MediationSdk* sdk = nullptr;
    Completion actionInterstitialCallBack;
    Completion actionRewardCallBack;
    Completion actionBannerCallBack;
    Completion actionAppOpenCallBack;
    Completion actionMercCallBack;
    bool isInitialized = false;
    bool isInterstitialPaid = false;
    bool isRewardPaid = false;
    bool isBannerAdLoadedSuccess = false;
    MaxAdsStatus currentBannerAdStatus = MaxAdsStatus::None;
    bool _isMRecCreated = false;
    bool _isMrecCurrentlyAllow = false;
};

}  // namespace GAME
