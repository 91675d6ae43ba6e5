/*
 * Plays the app from splash to menu, game and pause form through script lines, then reads the
 * outcome from a JSON dump of the session. It covers the moments when an ad may hold up a screen
 * change, the fall back to READY on pause and resume, the layout on tall screens, the back action,
 * and the sound and music switches. Loops build a fresh GameSession for each case, but some remote
 * switches outlive a session within the process, so those cases run from off to on.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/MaxManager.h"
#include "core/GameManager.h"
#include "engine/Node.h"
#include "screens/Game.h"
#include "screens/GameMenu.h"
#include "screens/PauseForm.h"
#include "screens/ScreenTest.h"

using namespace screens_test;

TEST(Splash, TheGameSceneLoadsRightAfterFifteenSecondsWithOrWithoutTheAppOpenWait) {
    // Off first: a switch read as on stays on for the rest of the process.
    for (const int aoa : {0, 1}) {
        GameSession::Options options;
        options.scene = "Splash";
        GameSession game(options);
        game.Runtime().GetSettings().Set("ADS", "off");  // no app-open ad ever comes
        LogLines log(game.Runtime());
        game.Run("pref set SAVE_LOCAL_IS_SHOW_ADS_AOA int " + std::to_string(aoa));
        const engine::Clock& clock = game.Runtime().GetClock();
        // The 20 second limit ends the loop if the game scene never loads; the checks on the time
        // then fail instead of the test hanging.
        while (game.Runtime().ActiveSceneName() != "Game" && clock.RunningSeconds() < 20)
            game.Frames(1);
        EXPECT_GT(clock.RunningSeconds(), 15) << aoa;
        // Frames last 1/60 s, so the bound leaves room for two and a half frames past the 15
        // seconds for the bar to end and the scene to change.
        EXPECT_LE(clock.RunningSeconds(), 15 + 2.5 / 60) << "the bar ends it, ad or not: " << aoa;
        // With the switch on the fetch is announced once, and with it off not at all, although no
        // ad arrives in either case.
        EXPECT_EQ(log.Count("ADS -----> BẮT ĐẦU LẤY ADS AOA"), aoa);
        EXPECT_EQ(Platform(game).targetFrameRate, 60);
        EXPECT_TRUE(Platform(game).screenNeverSleeps);
    }
}

TEST(GameScene, OpensOnTheMenuAndPlayStartsANormalGame) {
    GameSession game(InMenu());
    game.Frames(1);
    json d = game.Dump();
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_TRUE(d["forms"].empty());
    EXPECT_EQ(d["phase"], "STOP");

    game.Run("click GameMenu.OnPlayClick");
    d = game.Dump();
    EXPECT_EQ(d["screen"], "game");
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_EQ(d["mode"], "NORMAL");
    EXPECT_TRUE(Has(d["sounds"], "PlayButton"));
}

TEST(NativeAdBreak, WithNoAdReadyTheSwitchHappensAtOnceAndAnAdIsAskedForWhenBreaksAreDue) {
    struct Case {
        // The first two are remote switches and both must be on before an ad is asked for;
        // loadRequests is how many requests the tap on play should cause.
        int breakBeforeGame, nativeForm, loadRequests;
    };
    // Switches go from off to on: one read as on stays on for the rest of the process.
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 1}}) {
        GameSession game(InMenu());
        LogLines log(game.Runtime());
        // With fill off each native request is refused with a log line, so counting the refusals
        // counts the requests.
        game.Run("ad fill native off\n" +
                 GameSession::HeldRemoteConfig(
                     {{"is_show_ads_loading_start_game", c.breakBeforeGame ? "true" : "false"},
                      {"ads_is_show_native_form", c.nativeForm ? "true" : "false"}}) +
                 "frames 5");
        // Requests refused while the session started are subtracted, which leaves those caused by
        // the tap.
        const int refusedAtStart = log.Count("HandleAdFailedToLoad No fill");
        game.Run("click GameMenu.OnPlayClick");
        const json d = game.Dump();
        EXPECT_EQ(d["screen"], "game") << c.breakBeforeGame << c.nativeForm;
        EXPECT_FALSE(Has(d["forms"], "GoogleAdsNativeForm"));
        // The screen has already changed by now, but the refusal is counted only after one more
        // frame.
        game.Frames(1);
        EXPECT_EQ(log.Count("HandleAdFailedToLoad No fill") - refusedAtStart, c.loadRequests)
            << c.breakBeforeGame << c.nativeForm;
    }
}

TEST(NativeAdBreak, WithANativeAdTheFormCoversTheSwitchForThreeSeconds) {
    GameSession game(InMenu());
    // Native fill is left on here, and the five frames give the ad time to load before the tap.
    game.Run(GameSession::HeldRemoteConfig({{"is_show_ads_loading_start_game", "true"}}) +
             "frames 5");
    ASSERT_EQ(game.Dump()["ads"]["native"], "ready");
    game.Run("click GameMenu.OnPlayClick");
    json d = game.Dump();
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_TRUE(Has(d["forms"], "GoogleAdsNativeForm"));
    EXPECT_EQ(d["ads"]["native"], "showing");
    // The two waits straddle the three seconds: at 2.95 s the menu is still there, at 3.05 s the
    // game is.
    game.Run("wait 2.95");
    EXPECT_EQ(game.Dump()["screen"], "menu");
    game.Run("wait 0.1");
    d = game.Dump();
    EXPECT_EQ(d["screen"], "game");
    EXPECT_FALSE(Has(d["forms"], "GoogleAdsNativeForm")) << "hidden in the same step";
    // The next break is held back by the native form's interval.
    game.Run(
        "frames 40\nclick GameInfo.onPauseClick\nframes 2\nad close\nframes 1\nclick "
        "PauseForm.OnHomeClick\n"
        "pref set SAVE_LOCAL_SHOW_ADS_LOADING_START_GAME int 1\nframes 1\n"
        "click GameMenu.OnPlayClick");
    // The game is there with no wait after the second tap, although the break's switch was set to
    // on just before it.
    EXPECT_EQ(game.Dump()["screen"], "game");
}

TEST(NativeAdBreak, ReturningToTheMenuAlsoSwitchesAtOnceWithNoAd) {
    GameSession game;
    game.Runtime().GetSettings().Set("ADS", "off");
    game.Run(
        "frames 40\npref set SAVE_LOCAL_SHOW_ADS_LOADING_MENU int 1\n"
        "click GameInfo.onPauseClick\nclick PauseForm.OnHomeClick");
    const json d = game.Dump();
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_FALSE(Has(d["forms"], "GoogleAdsNativeForm"));
}

TEST(AppPause, BothWaysTheGameFallsBackToReadyAndOneInterstitialIsAskedHalfASecondAfterResume) {
    GameSession game;
    game.Frames(40);
    game.Manager().StartGame();
    LogLines log(game.Runtime());
    game.Run("app pause");
    EXPECT_EQ(game.Dump()["phase"], "READY");
    // Starting the game again takes it out of READY, so the next check sees the effect of the
    // resume and not what the pause left behind.
    game.Manager().StartGame();
    game.Run("app resume");
    EXPECT_EQ(game.Dump()["phase"], "READY");
    // Half a second is 30 frames: after 29 nothing has been asked for, and the next one brings the
    // request.
    game.Frames(29);
    EXPECT_EQ(log.Count("ShowInterstitial"), 0);
    game.Frames(1);
    EXPECT_EQ(log.Count("ShowInterstitial"), 1);
    // Two more seconds would bring out a second request if the pause had scheduled one too.
    game.Frames(120);
    EXPECT_EQ(log.Count("ShowInterstitial"), 1) << "a pause asks for none";
}

TEST(AppPause, NoInterstitialIsAskedWhileOneIsShowing) {
    GameSession game;
    game.Frames(40);
    // The flag is set by hand, so no ad really shows; the game must fall back to READY all the
    // same, and only the request is left out.
    GAME::MaxManager::Instant()->isInterstitialShowing = true;
    LogLines log(game.Runtime());
    game.Run("app pause\napp resume\nframes 60");
    EXPECT_EQ(log.Count("ShowInterstitial"), 0);
    EXPECT_EQ(game.Dump()["phase"], "READY");
}

TEST(AppPause, TheMenuTooSendsTheGameToReady) {
    GameSession game(InMenu());
    game.Run("frames 1\napp pause");
    const json d = game.Dump();
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_EQ(d["phase"], "READY");
}

TEST(GameLayout, OnlyScreensTallerThanTwoToOneRaiseTheScoreAndDropTheStone) {
    struct Case {
        const char* screen;
        float infoY, stoneY;
    };
    // The limit is strict: 2400 / 1080 is about 2.22 and counts as tall, 2160 / 1080 is exactly 2
    // and does not, and 1280 / 720 is about 1.78.
    for (const Case c :
         {Case{"1080x2400", 660, 0}, Case{"1080x2160", 570, 80}, Case{"720x1280", 570, 80}}) {
        GameSession::Options options;
        options.screen = c.screen;
        GameSession game(options);
        game.Frames(2);
        const engine::Node& screen = game.Manager().GetNode();
        EXPECT_FLOAT_EQ(screen.FindChild("Info")->LocalPosition().y, c.infoY) << c.screen;
        const engine::Node* stone = screen.Find("StoneAnchor/Stone");
        ASSERT_NE(stone, nullptr);
        EXPECT_FLOAT_EQ(stone->LocalPosition().y, c.stoneY) << c.screen;
        EXPECT_FLOAT_EQ(stone->LocalPosition().x, 0) << c.screen;
    }
}

TEST(GameLayout, TheStoneKeepsItsPlaceInTheDrawingOrder) {
    GameSession game;
    game.Frames(1);
    const auto& children = game.Manager().GetNode().Children();
    std::vector<std::string> names;
    for (const engine::Node* child : children)
        names.push_back(child->Name());
    const auto anchor = std::find(names.begin(), names.end(), "StoneAnchor");
    ASSERT_NE(anchor, names.end());
    // Later siblings are drawn over earlier ones, so the stone has to come after Shooter and
    // before Decoration to cover the one and be covered by the other.
    EXPECT_EQ(*(anchor - 1), "Shooter");
    EXPECT_EQ(*(anchor + 1), "Decoration");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Aside"), 0);
}

TEST(BackAction, GoesToTheTopmostFormThenTheGameScreenThenTheMenu) {
    GameSession game;
    game.Frames(40);
    game.Run("back");
    json d = game.Dump();
    EXPECT_EQ(d["phase"], "PAUSE") << "on the game screen, back pauses";
    EXPECT_EQ(d["forms"], json::array({"PauseForm"}));

    game.Run("back");
    d = game.Dump();
    EXPECT_EQ(d["phase"], "PLAY") << "on the pause form, back resumes";
    EXPECT_TRUE(d["forms"].empty());

    game.Game().ShowGiftForm();
    game.Run("back");
    EXPECT_EQ(game.Dump()["forms"], json::array({"GiftForm"})) << "the gift waits for a choice";
    game.Run(
        "click GiftForm.onCloseClick\nclick GameInfo.onPauseClick\n"
        "click PauseForm.OnHomeClick");
    // Each back so far was taken by a form or by the game screen, so the app must not have been
    // asked to quit yet.
    EXPECT_FALSE(Platform(game).quitRequested);
    game.Run("back");
    EXPECT_TRUE(Platform(game).quitRequested) << "on the menu, back leaves the app";
}

TEST(RateButton, OpensTheStorePageOnlyWhenThereIsOne) {
    for (const std::string url : {"https://example.com/plindo", ""}) {
        GameSession game(InMenu());
        game.Frames(1);
        game.Runtime().GetSettings().Set("GOOGLE_PLAY_URL", url);
        // The result is dropped on purpose: a dump empties the journals, so the events and sounds
        // read below belong to the tap alone.
        game.Dump();
        game.Run("click GameMenu.OnRateClick");
        const json d = game.Dump();
        const std::vector<std::string> opened =
            url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url};
        EXPECT_EQ(Platform(game).openedUrls, opened);
        EXPECT_TRUE(Has(EventNames(d), "rate_button_click")) << url;
        EXPECT_TRUE(Has(d["sounds"], "PlayButton")) << url;
    }
}

TEST(SoundSwitches, AreJudgedByTheirOldValueAndShownAlikeOnMenuAndPauseForm) {
    GameSession game(InMenu());
    game.Frames(1);
    game.Dump();
    game.Run("click GameMenu.OnSoundClick");
    json d = game.Dump();
    EXPECT_EQ(d["prefs"]["SOUND"], 0);
    // The click is judged by the value before the tap: sound was on, so it is heard even though
    // the stored switch is already 0. Turning sound on again starts from off and is therefore
    // silent.
    EXPECT_TRUE(Has(d["sounds"], "PlayButton")) << "the click of turning sound off is heard";
    // The menu and the pause form are both read as a SwitchesView, so the same fields serve to
    // compare them.
    const GAME::SwitchesView& menu = *game.Game().gameMenu;
    EXPECT_FALSE(menu.soundOnNode->ActiveFlag());
    EXPECT_TRUE(menu.soundOffNode->ActiveFlag());

    game.Run(
        "click GameMenu.OnMusicClick\nclick GameMenu.OnPlayClick\nframes 40\n"
        "click GameInfo.onPauseClick");
    // Both switches were turned off on the menu; the pause form has to show them that way when it
    // opens, without a tap of its own.
    const GAME::SwitchesView& pause = *game.Game().pauseForm;
    EXPECT_TRUE(pause.soundOffNode->ActiveFlag());
    EXPECT_TRUE(pause.musicOffNode->ActiveFlag());
    EXPECT_FALSE(pause.musicOnNode->ActiveFlag());

    game.Dump();
    game.Run("click PauseForm.OnSoundClick");
    d = game.Dump();
    EXPECT_EQ(d["prefs"]["SOUND"], 1);
    EXPECT_FALSE(Has(d["sounds"], "PlayButton")) << "turning sound on clicks silently";
    EXPECT_TRUE(pause.soundOnNode->ActiveFlag());
}
