#pragma once

#include <functional>
#include <string>

#include "ads/SecondNetworkSdk.h"
#include "platform/Singleton.h"

namespace TROX {

// The door to the second ad network: it starts the SDK, owns the adaptive bottom banner and the
// app-open ad, and asks the native manager for the first native ad. Without an SDK (ads
// switched off) nothing ever loads: no app-open ad is ever available and no banner shows.
class GoogleAdsManager : public Singleton<GoogleAdsManager> {
  public:
    using Completion = std::function<void(int)>;

    // Deployment settings, set by the start-up scene.
    std::string BannerAdUnitId;
    std::string AppOpenUnitId;
    void SetSdk(SecondNetworkSdk* value) { sdk = value; }

    void Setup();
    void ShowBannerAdaptive(const Completion& action);
    void ShowBanner(const Completion& action);
    void HideBanner();
    void SetBannerPosition(float x, float yOffset);
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpen(const Completion& action);
    void HideAppOpen();

  private:
    using Handle = SecondNetworkSdk::Handle;

    void ShowBannerOfSize(const Completion& action, SecondNetworkSdk::Size size);
    void CreateBanner(SecondNetworkSdk::Size size);
    void RegisterBannerHandlers();
    void LoadAppOpenAd();
    void OnAppOpenLoaded(Handle ad, const std::optional<std::string>& error);
    void OnAppOpenEvent(SecondNetworkSdk::Event event);

    SecondNetworkSdk* sdk = nullptr;
    Completion actionBannerCallBack;
    Completion actionAppOpenCallBack;
    Handle bannerView = 0;
    Handle appOpenAd = 0;
};

}  // namespace TROX
