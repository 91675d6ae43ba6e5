#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace TROX {

// What the second network's managers ask of its ad SDK: the banner, the app-open ad and native
// ads. Ads are named by handles the SDK gives out (0 is none). With events on the main thread
// switched on, every event is raised from the frame loop, never from inside its causing call.
class SecondNetworkSdk {
  public:
    using Handle = int;
    struct Size {
        float width = 0, height = 0;  // design units
    };
    // Events of a banner and of an app-open ad. The text is the load error's or the banner's
    // response information, empty for the others.
    enum class Event {
        Loaded,
        LoadFailed,
        Impression,
        Clicked,
        Paid,
        FullScreenOpened,
        FullScreenClosed,
        FullScreenFailed
    };
    using Handler = std::function<void(Event event, const std::string& text)>;
    // The answer to an app-open load: an ad, or an error text, or (never from a sound SDK)
    // neither.
    using AppOpenLoaded = std::function<void(Handle ad, const std::optional<std::string>& error)>;
    struct NativeHandlers {
        std::function<void(Handle ad)> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> closed;
    };
    // A native ad's assets; images are sprite names.
    struct NativeContent {
        std::string advertiser, headline, body, callToAction;
        std::vector<std::string> images;
        std::string icon, adChoicesLogo;
    };
    enum class NativeAsset { Icon, AdChoicesLogo, Headline, Body, CallToAction, Advertiser };

    virtual ~SecondNetworkSdk() = default;

    virtual void SetEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(std::function<void()> done) = 0;

    // The full-width anchored adaptive banner size for the current orientation.
    virtual Size AdaptiveBannerSize() const = 0;
    virtual Size StandardBannerSize() const = 0;
    // A banner at the bottom of the screen; 0 when it cannot be made.
    virtual Handle CreateBanner(std::string_view adUnitId, Size size) = 0;
    virtual void OnBannerEvents(Handle banner, Handler handler) = 0;
    virtual void LoadBanner(Handle banner) = 0;
    virtual void SetBannerPosition(Handle banner, float x, float y) = 0;
    virtual void DestroyBanner(Handle banner) = 0;
    virtual std::string BannerResponseInfo(Handle banner) const = 0;

    virtual void LoadAppOpen(std::string_view adUnitId, AppOpenLoaded done) = 0;
    virtual bool CanShowAppOpen(Handle ad) const = 0;
    virtual void ShowAppOpen(Handle ad) = 0;
    virtual void DestroyAppOpen(Handle ad) = 0;
    virtual void OnAppOpenEvents(Handle ad, Handler handler) = 0;

    virtual void LoadNative(std::string_view adUnitId, NativeHandlers handlers) = 0;
    virtual const NativeContent* Content(Handle ad) const = 0;
    // Tells the SDK which node shows an asset (the call to action becomes the ad's click area);
    // false when it cannot be registered.
    virtual bool RegisterNativeAsset(Handle ad, NativeAsset asset, engine::Node* node) = 0;
    virtual void DestroyNative(Handle ad) = 0;
};

}  // namespace TROX
