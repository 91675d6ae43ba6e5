// The ad hooks of the app flow on the sandbox network, through script lines as a player meets
// them: the splash's app-open ad, the interstitial after a return from the background and its
// interval, and the gift form's rewarded ad.
#include <gtest/gtest.h>

#include <string>

#include "screens/Game.h"
#include "screens/ScreenTest.h"

using namespace screens_test;

TEST(SplashAppOpen, TheBarJumpsToFullAndTheGameSceneWaitsForTheAdToClose) {
    GameSession::Options options;
    options.scene = "Splash";
    GameSession game(options);
    LogLines log(game.Runtime());
    game.Run("frames 6");
    json d = game.Dump();
    EXPECT_EQ(d["ads"]["appOpen"], "showing");
    EXPECT_EQ(log.Count("ADS -----> Đã lấy Xong AOA"), 1);
    game.Run("wait 16");
    EXPECT_EQ(game.Dump()["scene"], "Splash") << "the bar stopped: the ad leads on";
    game.Run("ad close\nframes 3");
    d = game.Dump();
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_EQ(d["ads"]["banner"], "showing") << "the managers came along";
}

TEST(SplashAppOpen, WithNoAppOpenAdTheBarLeadsToTheGameAfterFifteenSeconds) {
    GameSession::Options options;
    options.scene = "Splash";
    GameSession game(options);
    game.Run("ad fill appopen off\nwait 15.05");
    const json d = game.Dump();
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_EQ(d["ads"]["appOpen"], "none");
}

TEST(ResumeInterstitial, ShowsHalfASecondAfterAReturnAndThenWaitsItsInterval) {
    GameSession game;
    game.Run("frames 40\napp pause\napp resume\nframes 29");
    EXPECT_EQ(game.Dump()["ads"]["interstitial"], "ready");
    game.Run("frames 2");
    json d = game.Dump();
    EXPECT_EQ(d["ads"]["interstitial"], "showing");
    EXPECT_EQ(d["phase"], "READY");
    EXPECT_EQ(EventNames(d),
              (std::vector<std::string>{"event_show_interstitial", "ad_impression", "ad_max"}));
    game.Run("wait 1.1\nad close\nframes 2");

    // 119 s after the dismissal a return shows nothing; at 120 s it does.
    game.Run("clock +118\napp pause\napp resume\nwait 0.6");
    EXPECT_EQ(game.Dump()["ads"]["interstitial"], "ready");
    game.Run("clock +1.5\napp pause\napp resume\nwait 0.6");
    EXPECT_EQ(game.Dump()["ads"]["interstitial"], "showing");
}

TEST(GiftForm, TheClaimPlaysARewardedAdAndTheGameWaitsForATapAfterIt) {
    GameSession game;
    game.Run("frames 40");
    game.Game().ShowGiftForm();
    game.Run("click GiftForm.onClaimClick\nframes 1");
    json d = game.Dump();
    EXPECT_FALSE(Has(d["forms"], "GiftForm"));
    EXPECT_EQ(d["ads"]["rewarded"], "showing");
    game.Run("wait 5.1\nad close\nframes 2");
    d = game.Dump();
    EXPECT_TRUE(Has(EventNames(d), "event_reward_success"));
    EXPECT_EQ(d["ads"]["rewarded"], "ready") << "the next one is loaded";
    EXPECT_EQ(d["phase"], "READY");
}

TEST(FullScreenAd, TakesEveryPointerEventWhileTheGameGoesOnBehindIt) {
    GameSession game;
    game.Run("frames 40\nclick GameInfo.onPauseClick\nframes 2\nclick PauseForm.OnResumeClick");
    json d = game.Dump();
    ASSERT_EQ(d["ads"]["interstitial"], "showing");
    const json phase = d["phase"];
    // A touch on the aim area, as a player's finger would make it.
    const std::string touch = "down 360 400\nup 360 400\nframes 2";
    game.Run(touch);
    d = game.Dump();
    EXPECT_TRUE(d["projectiles"].empty()) << "the ad took the touch";
    EXPECT_EQ(d["phase"], phase);
    game.Run("wait 1.1\nad close\nframes 2\n" + touch);
    d = game.Dump();
    EXPECT_FALSE(d["projectiles"].empty());
    EXPECT_EQ(d["phase"], "PLAY");
}
