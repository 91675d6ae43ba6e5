#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdFormat.h"
#include "ads/MediationSdk.h"
#include "ads/SandboxAdViews.h"
#include "ads/SecondNetworkSdk.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Button;
class Log;
class Settings;
}  // namespace engine

namespace TROX {

// The test mode of both ad SDKs: it fills loads after a latency, raises every event a real
// network raises (on the main thread, from its own tick, never inside the causing call), pays a
// test revenue and draws its creatives, all marked "Test ad". Fill, display failures, latency,
// revenue and the rewarded ad's length are settings; scripted sessions drive it exactly.
class SandboxAdNetwork : public engine::Component, public MediationSdk, public SecondNetworkSdk {
  public:
    enum class AdState { None, Loading, Ready, Showing };
    struct Tuning {
        AdFormats::Set fill{true, true, true, true, true, true};
        AdFormats::Set displayFails{};
        float latency = 0.8f;  // seconds from a load to its answer; 0: the next frame
        double revenue = 0.0015;
        float revenueDelay = 1;   // seconds on screen before a full-screen ad pays
        float rewardSeconds = 5;  // seconds on screen before a rewarded ad grants its reward
        float refreshSeconds = 30;
        std::string clickUrl = "https://example.com/plindo-sandbox-ad";
    };
    static constexpr const char* NETWORK_NAME = "Sandbox";
    static constexpr std::string_view StateName(AdState state) {
        constexpr std::string_view names[] = {"none", "loading", "ready", "showing"};
        return names[std::size_t(state)];
    }

    // The network serving this process, or nullptr (none yet, or ads off).
    static SandboxAdNetwork* Live() { return live.Get(); }

    // The tuning the settings ask for; a value that does not read leaves the default, logged.
    static Tuning TuningFrom(const engine::Settings& settings, engine::Log& log);
    void SetTuning(Tuning value) { tuning = std::move(value); }

    // --- the player and scripted sessions ---
    void SetFill(AdFormat format, bool fills) { tuning.fill[std::size_t(format)] = fills; }
    void FailNextShow(AdFormat format) { failNext[std::size_t(format)] = true; }
    // False when no full-screen ad is on screen.
    bool CloseFullScreen();
    // The full-screen ad, else the visible medium rectangle, else a visible native ad; false
    // when none is on screen.
    bool ClickOnScreen();
    // Per format, the most advanced state of its ads ("showing" over "ready" over "loading").
    AdState StateOf(AdFormat format) const;

    // --- MediationSdk ---
    void OnInitialized(std::function<void()> handler) override;
    void SetSdkKey(std::string_view) override {}
    void Initialize() override;
    void On(AdFormat format, MediationSdk::Event event, MediationSdk::Handler handler) override;
    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    void Show(AdFormat format, std::string_view adUnitId) override;
    void CreateView(AdFormat format, std::string_view adUnitId) override;
    void SetBackgroundColor(std::string_view, engine::Color) override {}
    void SetExtraParameter(std::string_view adUnitId, std::string_view key,
                           std::string_view value) override;
    void ShowView(std::string_view adUnitId) override;
    void HideView(std::string_view adUnitId) override;
    void StartAutoRefresh(std::string_view adUnitId) override;
    void StopAutoRefresh(std::string_view adUnitId) override;

    // --- SecondNetworkSdk ---
    // The sandbox has no thread of its own: its events always come from the frame loop.
    void SetEventsOnMainThread(bool) override {}
    void Initialize(std::function<void()> done) override;
    Size AdaptiveBannerSize() const override { return {720, 110}; }
    Size StandardBannerSize() const override { return {640, 100}; }
    Handle CreateBanner(std::string_view adUnitId, Size size) override;
    void OnBannerEvents(Handle banner, SecondNetworkSdk::Handler handler) override;
    void LoadBanner(Handle banner) override;
    void SetBannerPosition(Handle banner, float x, float y) override;
    void DestroyBanner(Handle banner) override { Destroy(banner); }
    std::string BannerResponseInfo(Handle banner) const override;
    void LoadAppOpen(std::string_view adUnitId, AppOpenLoaded done) override;
    bool CanShowAppOpen(Handle ad) const override;
    void ShowAppOpen(Handle ad) override { ShowFullScreen(ad); }
    void DestroyAppOpen(Handle ad) override { Destroy(ad); }
    void OnAppOpenEvents(Handle ad, SecondNetworkSdk::Handler handler) override;
    void LoadNative(std::string_view adUnitId, NativeHandlers handlers) override;
    const NativeContent* Content(Handle ad) const override;
    bool RegisterNativeAsset(Handle ad, NativeAsset asset, engine::Node* node) override;
    void DestroyNative(Handle ad) override { Destroy(ad); }

  protected:
    void OnCreated() override;
    void Tick() override;

  private:
    enum class Kind { Mediation, Second };
    struct Ad {
        Handle id = 0;
        AdFormat format = AdFormat::Interstitial;
        Kind kind = Kind::Mediation;
        std::string adUnitId;
        AdState state = AdState::None;
        int showing = 0;      // which showing the pending timers belong to
        bool wanted = false;  // a view asked to be visible
        bool autoRefresh = false;
        float extraBottomMargin = 0;
        engine::Node* view = nullptr;
        SecondNetworkSdk::Handler handler;  // second network: banner and app-open events
        AppOpenLoaded appOpenLoaded;
        NativeHandlers native;
        NativeContent content;
        engine::WeakRef<engine::Button> clickArea;  // a native ad's registered call to action
    };
    struct Pending {
        std::uint64_t frame;  // delivered from the frame after this one
        double due;           // and not before this running time
        std::function<void()> deliver;
    };

    Ad* Find(Handle id);
    const Ad* Find(Handle id) const;
    Ad* FindMediation(AdFormat format, std::string_view adUnitId);
    const Ad* FindMediation(AdFormat format, std::string_view adUnitId) const;
    Ad& Make(AdFormat format, Kind kind, std::string_view adUnitId);
    void Destroy(Handle id);
    // Runs deliver from the frame loop, delay seconds from now (at the earliest the next frame).
    void Later(float delay, std::function<void()> deliver);
    // Raises an event of an ad, if it still exists by then.
    void Raise(Handle id, float delay, std::function<void(Ad&)> deliver);
    void RaiseMediation(Ad& ad, MediationSdk::Event event,
                        MediationSdk::ErrorCode code = MediationSdk::ErrorCode::None);
    void RaiseSecond(Ad& ad, SecondNetworkSdk::Event event, const std::string& text = {});
    void StartLoad(Ad& ad, bool refresh = false);
    void Answer(Ad& ad);
    void ShowFullScreen(Handle id);
    void Displayed(Ad& ad);
    void Clicked(Ad& ad);
    void UpdateView(Ad& ad);
    float Latency() const { return tuning.latency; }
    double Now() const;
    bool Initialized(Kind kind) const { return initialized[std::size_t(kind)]; }

    static inline engine::WeakRef<SandboxAdNetwork> live;

    Tuning tuning;
    AdFormats::Set failNext{};
    std::array<bool, 2> initialized{};
    std::vector<std::unique_ptr<Ad>> ads;
    std::map<std::pair<AdFormat, MediationSdk::Event>, std::vector<MediationSdk::Handler>>
        mediationHandlers;
    std::vector<std::function<void()>> mediationInitialized;
    std::deque<Pending> pending;
    std::unique_ptr<SandboxAdViews> views;
    Handle onScreen = 0;  // the full-screen ad showing
    double onScreenSince = 0;
    Handle nextHandle = 1;
    int nativeServed = 0;
    int showings = 0;
};

}  // namespace TROX
