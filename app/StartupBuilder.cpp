/*
 * Declares the ad settings with their defaults and builds the node tree that starts the ads. Build
 * puts the TROXLibs holder at the root, creates the ad network unless it is turned off, and hands
 * that one network to all three managers together with their identifiers from the settings.
 * Activating the root comes last, since it lets the holder raise the event that runs the managers'
 * Setup. DeclareSettings supplies the names that Build reads through Get.
 */
#include "app/StartupBuilder.h"

#include <string>

#include "ads/GoogleAdsManager.h"
#include "ads/GoogleAdsNativeManager.h"
#include "ads/MaxManager.h"
#include "ads/SandboxAdNetwork.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "platform/TROXLibs.h"

namespace GAME {

namespace {

// Test identifiers of the sandbox; a deployment sets its own.
constexpr const char* SETTINGS[][2] = {
    {"ADS", "sandbox"},
    {"AD_FILL", "all"},
    {"AD_DISPLAY_FAIL", "none"},
    {"AD_LATENCY", "0.8"},
    {"AD_REVENUE", "0.0015"},
    {"AD_REWARD_SECONDS", "5"},
    {"AD_CLICK_URL", "https://example.com/plindo-sandbox-ad"},
    {"MAX_SDK_KEY",
     "RxEI3UDkkh2YjE7WTqnKibjFNZgBZ_GEy4XhPtJooTMxFxqY24DggHYUvuwwuR5hFVX8WxrnjDs_SxiuFzACPt"},
    {"MAX_AD_PLATFORM", "sandbox"},
    {"MAX_INTERSTITIAL_AD_UNIT_ID", "5a1d0c0000000001"},
    {"MAX_REWARDED_AD_UNIT_ID", "5a1d0c0000000002"},
    {"MAX_BANNER_AD_UNIT_ID", "5a1d0c0000000003"},
    {"MAX_APP_OPEN_AD_UNIT_ID", "5a1d0c0000000004"},
    {"MAX_MREC_AD_UNIT_ID", "5a1d0c0000000005"},
    {"GOOGLE_ADS_BANNER_AD_UNIT_ID", "ca-app-pub-0000000000000000/0000000001"},
    {"GOOGLE_ADS_APP_OPEN_AD_UNIT_ID", "ca-app-pub-0000000000000000/0000000002"},
    {"GOOGLE_ADS_NATIVE_AD_UNIT_ID", "ca-app-pub-0000000000000000/0000000003"},
};

engine::Node* Child(engine::Scene& scene, engine::Node* parent, const char* name) {
    return scene.CreateNode(name, parent);
}

}  // namespace

// Walks the table above, so a new default needs only a new row there; the name must match the one
// passed to Get in Build.
void StartupBuilder::DeclareSettings(engine::Settings& settings) {
    for (const auto& [name, value] : SETTINGS)
        settings.Declare(name, value);
}

void StartupBuilder::Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    const engine::Settings& settings = runtime.GetSettings();
    // Built inactive: the holder decides at creation whether it is the one that stays, and the
    // set-up must be bound before it raises its event.
    engine::Node* root = scene.CreateNode("TROXLibs");
    root->SetActiveFlag(false);
    auto* libs = root->AddComponent<TROX::TROXLibs>();

    // Stays null when ADS is "off". The managers are created all the same and get the null pointer
    // through SetSdk.
    TROX::SandboxAdNetwork* network = nullptr;
    const std::string ads = settings.Get("ADS");
    // Only the exact text "off" turns the network off. Another unknown value, even "Off", logs a
    // warning and still gets the sandbox.
    if (ads != "off") {
        if (ads != "sandbox")
            runtime.GetLog().Warning("ADS -----> ADS = \"" + ads +
                                     "\" is not sandbox or off; the sandbox network serves");
        network = Child(scene, root, "SandboxAdNetwork")->AddComponent<TROX::SandboxAdNetwork>();
        // Fill, failures and latency are read from the settings here, once, while the tree is
        // built.
        network->SetTuning(TROX::SandboxAdNetwork::TuningFrom(settings, runtime.GetLog()));
    }

    auto* max = Child(scene, root, "MaxManager")->AddComponent<MaxManager>();
    max->SetSdk(network);
    max->sdkKey = settings.Get("MAX_SDK_KEY");
    max->adPlatform = settings.Get("MAX_AD_PLATFORM");
    max->InterstitialAdUnitId = settings.Get("MAX_INTERSTITIAL_AD_UNIT_ID");
    max->RewardedAdUnitId = settings.Get("MAX_REWARDED_AD_UNIT_ID");
    max->BannerAdUnitId = settings.Get("MAX_BANNER_AD_UNIT_ID");
    max->AppOpenUnitId = settings.Get("MAX_APP_OPEN_AD_UNIT_ID");
    max->MrecAdUnitID = settings.Get("MAX_MREC_AD_UNIT_ID");

    auto* google = Child(scene, root, "GoogleAdsManager")->AddComponent<TROX::GoogleAdsManager>();
    google->SetSdk(network);
    google->BannerAdUnitId = settings.Get("GOOGLE_ADS_BANNER_AD_UNIT_ID");
    google->AppOpenUnitId = settings.Get("GOOGLE_ADS_APP_OPEN_AD_UNIT_ID");

    auto* native =
        Child(scene, root, "GoogleAdsNativeManager")->AddComponent<GoogleAdsNativeManager>();
    native->SetSdk(network);
    native->_adUnitId = settings.Get("GOOGLE_ADS_NATIVE_AD_UNIT_ID");

    // The lambdas hold plain pointers, which works because both managers are nodes below the
    // holder that owns the event. The native manager gets no listener here; it is only given its
    // network and unit.
    libs->onInitialized.AddListener([max] { max->Setup(); });
    libs->onInitialized.AddListener([google] { google->Setup(); });
    // Nothing may be bound after this point: a listener added later could miss the event.
    root->SetActiveFlag(true);
}

}  // namespace GAME
