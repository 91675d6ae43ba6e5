// The two ad managers on the sandbox network with no latency: every load answers in the next
// frame, a full-screen ad is displayed in the frame after its show and pays after 1 s on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/Common.h"
#include "ads/GoogleAdsManager.h"
#include "ads/GoogleAdsNaiveItem.h"
#include "ads/GoogleAdsNativeManager.h"
#include "ads/MaxManager.h"
#include "ads/SandboxAdNetwork.h"
#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsService.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "support/HeadlessRuntime.h"

using TROX::AdFormat;
using TROX::SandboxAdNetwork;

namespace {

using State = SandboxAdNetwork::AdState;

// What a completion received, in order.
struct Outcomes {
    std::vector<int> values;
    // The function points at this object, so the Outcomes must live until the completion has been
    // called. Several Takes add to the same list.
    GAME::MaxManager::Completion Take() {
        return [this](int value) { values.push_back(value); };
    }
};

// Gives each test its own runtime with all three managers attached to one sandbox network, so a
// test can drive a manager and read the effect from the network's state, the log lines or the
// analytics journal.
struct AdManagersTest : ::testing::Test {
    testing_support::HeadlessRuntime rt;
    SandboxAdNetwork* network = nullptr;
    GAME::MaxManager* max = nullptr;
    TROX::GoogleAdsManager* google = nullptr;
    GAME::GoogleAdsNativeManager* native = nullptr;
    std::vector<std::string> lines;

    AdManagersTest() {
        rt.Runtime().GetLog().AddListener(
            [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
        // The analytics service and its facade set up, as the start-up leaves them.
        rt.Scene().CreateNode("Analytics")->AddComponent<TROX::AnalyticsService>();
        TROX::AnalyticController::Initialized = true;
        engine::Node* root = rt.Scene().CreateNode("Ads");
        network = rt.Scene().CreateNode("Network", root)->AddComponent<SandboxAdNetwork>();
        SandboxAdNetwork::Tuning tuning;
        tuning.latency = 0;
        network->SetTuning(tuning);
        max = rt.Scene().CreateNode("Max", root)->AddComponent<GAME::MaxManager>();
        max->SetSdk(network);
        max->adPlatform = "sandbox";
        max->InterstitialAdUnitId = "0000000000000001";
        max->RewardedAdUnitId = "0000000000000002";
        // The banner test expects this id back as the ad_unit_name of its impression.
        max->BannerAdUnitId = "0000000000000003";
        max->AppOpenUnitId = "0000000000000004";
        max->MrecAdUnitID = "0000000000000005";
        google = rt.Scene().CreateNode("Google", root)->AddComponent<TROX::GoogleAdsManager>();
        google->SetSdk(network);
        google->BannerAdUnitId = "banner";
        google->AppOpenUnitId = "appopen";
        native =
            rt.Scene().CreateNode("Native", root)->AddComponent<GAME::GoogleAdsNativeManager>();
        native->SetSdk(network);
    }

    // Both managers set up and every first ad loaded; the journal emptied.
    void Start() {
        max->Setup();
        google->Setup();
        // Initialisation has to answer before the first loads are asked for, and these answer a
        // frame later, so one frame is not enough.
        rt.Frames(3);
        // Set-up leaves events and log lines of its own; they are cleared last so that tests count
        // only what they cause.
        TROX::AnalyticsService::TakeJournal();
        lines.clear();
    }
    // Runs 60 frames for a second, rounded to the nearest: 1.2 s is 72 frames.
    void Seconds(float seconds) { rt.Frames(int(seconds * 60 + 0.5f)); }
    // Moves the wall clock without running a frame, so a waiting time passes while no ad event is
    // delivered.
    void Clock(double seconds) { rt.Runtime().GetClock().MoveLocalWall(seconds); }
    int Count(std::string_view text) const {
        return int(std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // Names of the events since the last call, in order. Reading the journal empties it, so a bare
    // call serves to discard what came before.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& event : TROX::AnalyticsService::TakeJournal())
            names.push_back(event.name);
        return names;
    }
    void RectangleWish(bool hideFirst);
    // Shows an interstitial, keeps it on screen for the given seconds and closes it.
    void WatchInterstitial(Outcomes& outcomes, float seconds) {
        max->ShowInterstitial(outcomes.Take());
        // The ad comes on screen in this frame, so the given seconds are spent on it in full.
        rt.Frames(1);
        Seconds(seconds);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(network->CloseFullScreen());
        rt.Frames(2);  // dismissed, then the next one loaded
    }
};

}  // namespace

// The 1.2 s on screen are more than the 1 s after which the ad pays, so the completion gets 1. The
// next show is refused 119 s after the dismissal and accepted at 120 s. The sixtieth of a second
// taken off the 119 is the helper's last frame, which ran after the dismissal.
TEST_F(AdManagersTest, AnInterstitialPaysWhenWatchedAndWaitsItsIntervalFromTheDismissal) {
    Start();
    Outcomes outcomes;
    WatchInterstitial(outcomes, 1.2f);
    EXPECT_EQ(outcomes.values, std::vector<int>{1});
    EXPECT_EQ(Events(), (std::vector<std::string>{"event_show_interstitial", "ad_impression",
                                                  "ad_max", "event_interstitial_success"}));
    EXPECT_EQ(network->StateOf(AdFormat::Interstitial), State::Ready) << "a new one loaded";

    // 119 s after the dismissal: refused at once, logged, and a load asked for.
    Clock(119 - 1.0 / 60);
    lines.clear();
    max->ShowInterstitial(outcomes.Take());
    EXPECT_EQ(outcomes.values, (std::vector<int>{1, 0}));
    // The Vietnamese text is matched byte for byte and says the delay is not over yet.
    EXPECT_EQ(Count("ShowInterstitial: Thời gian delay chưa đủ"), 1);
    EXPECT_TRUE(Events().empty()) << "no event_show_interstitial";
    EXPECT_FALSE(max->IsInterstitialShowing());

    Clock(1);
    max->ShowInterstitial(outcomes.Take());
    EXPECT_TRUE(max->IsInterstitialShowing());
    EXPECT_EQ(Events(), std::vector<std::string>{"event_show_interstitial"});
}

// Three ways to end with 0: closed after 0.5 s, before the ad pays; a display that fails; and no
// ad loaded. The 120 s before each later show keep the interval from being the reason.
TEST_F(AdManagersTest, AnInterstitialClosedBeforeItsRevenueOrNeverShownCompletesWithNothing) {
    Start();
    Outcomes outcomes;
    WatchInterstitial(outcomes, 0.5f);
    EXPECT_EQ(outcomes.values, std::vector<int>{0});
    EXPECT_FALSE(max->IsInterstitialShowing());

    // A display failure answers 0 and asks for a new one.
    Clock(120);
    network->FailNextShow(AdFormat::Interstitial);
    max->ShowInterstitial(outcomes.Take());
    rt.Frames(2);
    EXPECT_EQ(outcomes.values, (std::vector<int>{0, 0}));
    EXPECT_EQ(Count("Interstitial failed to display with error code: DisplayFailed"), 1);
    EXPECT_EQ(network->StateOf(AdFormat::Interstitial), State::Ready);

    // Nothing loaded (the load after the last dismissal found no fill) and the interval over:
    // the show is logged, 0 at once, and no load is asked for.
    network->SetFill(AdFormat::Interstitial, false);
    Clock(120);
    // Shows the ad that is still loaded; only the load after its dismissal meets the missing fill.
    WatchInterstitial(outcomes, 0.1f);
    ASSERT_EQ(network->StateOf(AdFormat::Interstitial), State::None);
    // With fill back, a load that was asked for would succeed, so the None at the end shows that
    // none was.
    network->SetFill(AdFormat::Interstitial, true);
    Events();
    Clock(120);
    max->ShowInterstitial(outcomes.Take());
    EXPECT_EQ(outcomes.values.back(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"event_show_interstitial"});
    rt.Frames(2);
    EXPECT_EQ(network->StateOf(AdFormat::Interstitial), State::None) << "no load asked for";
}

// Expects the second request to replace the first one's completion, which is then never called.
// The second gets 0, although 1.2 s on screen pay in the test with a single request.
TEST_F(AdManagersTest, TwoShowRequestsInARowCallOnlyTheSecondCompletion) {
    Start();
    Outcomes first, second;
    max->ShowInterstitial(first.Take());
    max->ShowInterstitial(second.Take());
    rt.Frames(1);
    Seconds(1.2f);
    network->CloseFullScreen();
    rt.Frames(1);
    EXPECT_TRUE(first.values.empty());
    EXPECT_EQ(second.values, std::vector<int>{0});
}

// Closed after 3 s the ad earns nothing, after 5 s it earns the reward, and in both cases the
// completion is called only at the closing.
TEST_F(AdManagersTest, ARewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    Start();
    Outcomes outcomes;
    max->ShowRewardedAd(outcomes.Take());
    rt.Frames(1);
    EXPECT_TRUE(max->IsRewardShowing());
    Seconds(3);
    network->CloseFullScreen();
    rt.Frames(2);
    EXPECT_EQ(outcomes.values, std::vector<int>{0});
    EXPECT_EQ(Count("OnRewardedAdDismissedEvent: isRewardPaid False"), 1);

    Clock(120);
    max->ShowRewardedAd(outcomes.Take());
    rt.Frames(1);
    Seconds(5);
    EXPECT_TRUE(outcomes.values.size() == 1) << "the reward alone does not complete";
    network->CloseFullScreen();
    rt.Frames(1);
    EXPECT_EQ(outcomes.values, (std::vector<int>{0, 1}));
    const auto events = Events();
    // Looks for the one event, since the journal also holds those of the first ad.
    EXPECT_NE(std::find(events.begin(), events.end(), "event_reward_success"), events.end());
    EXPECT_FALSE(max->IsRewardShowing());
}

// Does its own set-up, because Start would run on until the banner has loaded and miss the moment
// the test is about.
TEST_F(AdManagersTest, TheBannerAskedForBeforeItsFirstLoadShowsWhenItArrivesWithItsImpression) {
    max->Setup();
    // Stops in the frame that initialises the manager, when the banner's load has only just been
    // asked for.
    while (Count("MAX SDK Initialized") == 0)
        rt.Frames(1);
    max->ShowBanner({});  // created at initialisation, not loaded yet
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Loading);
    TROX::AnalyticsService::TakeJournal();
    rt.Frames(1);
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Showing);
    const auto journal = TROX::AnalyticsService::TakeJournal();
    // ASSERT ends the test here on any other size, so the indexes below stay in range.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].name, "event_show_banner");
    EXPECT_EQ(journal[1].name, "ad_impression");
    EXPECT_EQ(journal[2].name, "ad_max");
    std::vector<std::string> names;
    for (const auto& parameter : journal[1].parameters)
        names.push_back(parameter.name);
    // Names and order are checked first, as the values below are read by position. std::get throws
    // if a parameter holds another type, so the revenue has to be a double and not text.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "value",
                                               "currency"}));
    EXPECT_EQ(std::get<std::string>(journal[1].parameters[1].value), "Sandbox");
    EXPECT_EQ(std::get<std::string>(journal[1].parameters[2].value), "0000000000000003");
    EXPECT_DOUBLE_EQ(std::get<double>(journal[1].parameters[3].value), 0.0015);
    EXPECT_EQ(std::get<std::string>(journal[1].parameters[4].value), "USD");
}

TEST_F(AdManagersTest, TheMediumRectangleKeepsTheWishToShowUntilItLoads) {
    RectangleWish(false);
}

TEST_F(AdManagersTest, TheMediumRectangleHiddenBeforeItLoadsStaysHidden) {
    RectangleWish(true);
}

// The request completes with 0 at once but its wish to show stays behind. A later load then puts
// the rectangle on screen, unless HideMRecAd withdrew the wish, in which case it is loaded and
// stays Ready.
void AdManagersTest::RectangleWish(bool hideFirst) {
    {
        network->SetFill(AdFormat::Mrec, false);
        Start();
        Outcomes outcomes;
        max->ShowMRecAd(outcomes.Take());
        EXPECT_EQ(outcomes.values, std::vector<int>{0}) << "not available: 0 at once";
        if (hideFirst)
            max->HideMRecAd();
        network->SetFill(AdFormat::Mrec, true);
        max->LoadMrec();
        rt.Frames(1);
        EXPECT_TRUE(max->IsMercAvailable());
        EXPECT_EQ(network->StateOf(AdFormat::Mrec), hideFirst ? State::Ready : State::Showing);
        max->HideMRecAd();
    }
}

// The network's node is still in the scene, so its banner state can be read, and None shows that
// no manager reached it. The five frames give a late second completion time to appear.
TEST_F(AdManagersTest, WithoutANetworkEveryRequestCompletesWithNothing) {
    max->SetSdk(nullptr);
    google->SetSdk(nullptr);
    native->SetSdk(nullptr);
    Start();
    Outcomes outcomes;
    max->ShowInterstitial(outcomes.Take());
    max->ShowRewardedAd(outcomes.Take());
    max->ShowMRecAd(outcomes.Take());
    google->ShowBannerAdaptive({});
    rt.Frames(5);
    EXPECT_EQ(outcomes.values, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(max->IsRewardAdAvailable());
    EXPECT_FALSE(google->IsAppOpenAdAvailable());
    EXPECT_FALSE(native->IsAvailable());
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::None);
}

// A completion given before any ad is held is kept, and a later show with an empty one does not
// replace it. The first log check comes before Start because Start clears the lines.
TEST_F(AdManagersTest, AnAppOpenAdClosedCompletesWithOneAndTheNextIsAskedFor) {
    Outcomes outcomes;
    google->ShowAppOpen(outcomes.Take());  // nothing held yet: only stored
    EXPECT_EQ(Count("ShowAppOpen: False"), 1);
    Start();
    ASSERT_TRUE(google->IsAppOpenAdAvailable());
    EXPECT_TRUE(outcomes.values.empty());
    google->ShowAppOpen({});
    rt.Frames(1);
    EXPECT_EQ(network->StateOf(AdFormat::AppOpen), State::Showing);
    network->CloseFullScreen();
    rt.Frames(1);
    EXPECT_EQ(outcomes.values, std::vector<int>{1}) << "the stored completion";
    rt.Frames(1);
    EXPECT_TRUE(google->IsAppOpenAdAvailable()) << "a new one came";
}

// The impression count tells a fresh banner from the old one shown again: it goes from 1 to 2 with
// the second request.
TEST_F(AdManagersTest, EachAdaptiveBannerRequestReplacesTheBannerWithAFreshOne) {
    // The mediation network's banner stays loaded and hidden throughout ("ready").
    Start();
    google->ShowBannerAdaptive({});
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Ready);
    rt.Frames(1);
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Showing);
    EXPECT_EQ(Count("Banner view recorded an impression."), 1);
    google->ShowBannerAdaptive({});
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Ready) << "the old one is gone";
    rt.Frames(1);
    EXPECT_EQ(Count("Banner view recorded an impression."), 2) << "a fresh one came";
    google->HideBanner();
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Ready);
}

namespace {

// A native slot with the layout an ad fills.
GAME::GoogleAdsNaiveItem* MakeSlot(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("Slot");
    // Stays inactive while the fields are filled in, so the slot becomes active only with its
    // whole layout in place.
    node->SetActiveFlag(false);
    auto* slot = node->AddComponent<GAME::GoogleAdsNaiveItem>();
    slot->loadingObject = scene.CreateNode("Loading", node);
    slot->contentObject = scene.CreateNode("Content", node);
    auto text = [&](const char* name) {
        return scene.CreateNode(name, slot->contentObject)->AddComponent<engine::Text>();
    };
    slot->txtTitle = text("Advertiser");
    slot->txtHeader = text("Headline");
    slot->txtDescription = text("Body");
    slot->bigImage = scene.CreateNode("Image", slot->contentObject)->AddComponent<engine::Image>();
    slot->iconImage = scene.CreateNode("Icon", slot->contentObject)->AddComponent<engine::Image>();
    slot->iconAdChose =
        scene.CreateNode("AdChoices", slot->contentObject)->AddComponent<engine::Image>();
    slot->button = scene.CreateNode("Button", slot->contentObject)->AddComponent<engine::Button>();
    slot->txtButton = slot->button->GetNode().AddComponent<engine::Text>();
    node->SetActiveFlag(true);
    return slot;
}

}  // namespace

// The first Show comes before Start, when no ad is held. The headline is remembered so that the
// last Show can be seen to repeat the same ad.
TEST_F(AdManagersTest, ANativeSlotShowsItsPlaceholderThenTheAdAndTheSameAdTwiceWhenNoNewOneCame) {
    TROX::Common::SetIsShowAdsNative(true);
    GAME::GoogleAdsNaiveItem* slot = MakeSlot(rt.Scene());
    slot->Show();
    EXPECT_TRUE(slot->loadingObject->ActiveFlag()) << "no ad yet: the placeholder";
    EXPECT_FALSE(slot->contentObject->ActiveFlag());
    Start();
    ASSERT_TRUE(slot->IsAvailable());
    slot->Show();
    EXPECT_FALSE(slot->loadingObject->ActiveFlag());
    EXPECT_TRUE(slot->contentObject->ActiveFlag());
    const std::string headline = slot->txtHeader->GetText();
    EXPECT_FALSE(headline.empty());
    EXPECT_EQ(slot->txtButton->GetText(), "Install");
    EXPECT_NE(slot->txtTitle->GetText().find("Test ad"), std::string::npos);
    EXPECT_EQ(network->StateOf(AdFormat::Native), State::Showing);
    slot->Show();  // the next ad is still on its way
    EXPECT_EQ(slot->txtHeader->GetText(), headline);

    // Its call to action opens the advertiser's page.
    slot->button->Click();
    rt.Frames(1);
    EXPECT_EQ(rt.Platform().openedUrls.size(), 1u);
    EXPECT_EQ(Count("AdLoader_OnNativeAdClicked"), 1);
}

// The adaptive banner is put up first so that the slot has one to displace. Hiding the slot's node
// takes the rectangle away and brings the banner back a frame later.
TEST_F(AdManagersTest, WithNativeAdsOffTheSlotShowsTheRectangleInTheBannersPlace) {
    TROX::Common::SetIsShowAdsNative(false);
    TROX::Common::SetIsShowAdsMerc(true);
    GAME::GoogleAdsNaiveItem* slot = MakeSlot(rt.Scene());
    Start();
    google->ShowBannerAdaptive({});
    rt.Frames(1);
    ASSERT_TRUE(slot->IsAvailable());
    slot->Show();
    EXPECT_FALSE(slot->loadingObject->ActiveFlag());
    EXPECT_FALSE(slot->contentObject->ActiveFlag());
    EXPECT_EQ(network->StateOf(AdFormat::Mrec), State::Showing);
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Ready) << "the banner went";
    slot->GetNode().SetActiveFlag(false);
    rt.Frames(1);
    EXPECT_EQ(network->StateOf(AdFormat::Mrec), State::Ready);
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Showing) << "and came back";

    TROX::Common::SetIsShowAdsMerc(false);
    EXPECT_FALSE(slot->IsAvailable());
}

// The slot is hidden once with banners off and once with them on, and only the second time does
// the banner come up. The node is made active in between so that hiding it is a change again.
TEST_F(AdManagersTest, AHiddenSlotBringsNoBannerBackWhereBannersAreSwitchedOff) {
    TROX::Common::SetIsShowAdsNative(true);
    TROX::Common::SetIsShowAdsMerc(true);
    TROX::Common::SetIsShowAdsBanner(false);
    GAME::GoogleAdsNaiveItem* slot = MakeSlot(rt.Scene());
    Start();
    slot->Show();
    slot->GetNode().SetActiveFlag(false);
    rt.Frames(1);
    EXPECT_NE(network->StateOf(AdFormat::Banner), State::Showing);
    TROX::Common::SetIsShowAdsBanner(true);
    slot->GetNode().SetActiveFlag(true);
    slot->GetNode().SetActiveFlag(false);
    rt.Frames(1);
    EXPECT_EQ(network->StateOf(AdFormat::Banner), State::Showing);
}

TEST_F(AdManagersTest, AClickOnTheRectangleCompletesItsRequestAndOpensTheAdvertisersPage) {
    Start();
    Outcomes outcomes;
    max->ShowMRecAd(outcomes.Take());
    EXPECT_TRUE(outcomes.values.empty()) << "shown: the completion waits for a click";
    ASSERT_TRUE(network->ClickOnScreen());
    EXPECT_TRUE(outcomes.values.empty()) << "the click event comes from the frame loop";
    rt.Frames(1);
    EXPECT_EQ(outcomes.values, std::vector<int>{1});
    EXPECT_EQ(rt.Platform().openedUrls,
              std::vector<std::string>{"https://example.com/plindo-sandbox-ad"});
    EXPECT_EQ(Count("[TROX]==> Mrec ad clicked <=="), 1);
}

TEST_F(AdManagersTest, AdsShownBeforeTheAnalyticsFacadeIsSetUpSendNoEvents) {
    // Overrides the true set by the fixture's constructor, which sets it again for the next test.
    TROX::AnalyticController::Initialized = false;  // the dependency check has not answered yet
    Start();
    Outcomes outcomes;
    WatchInterstitial(outcomes, 1.2f);
    EXPECT_EQ(outcomes.values, std::vector<int>{1}) << "the ad itself is not held up";
    EXPECT_TRUE(Events().empty());
}
