/*
 * Exercises the stored settings behind Common's static accessors: ad switches, ad placements,
 * delays and tuning values, plus the pacing of three ad formats. Tests write raw preference keys
 * or call setters, then read back through the getters, which shows what is cached and what is read
 * from the store. The pacing checks move the headless clock and read the measured seconds from the
 * log lines the fixture gathers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Common.h"
#include "core/Config.h"
#include "support/HeadlessRuntime.h"

using TROX::Common;

namespace {

struct CommonTest : ::testing::Test {
    testing_support::HeadlessRuntime rt;
    std::vector<std::string> lines;
    CommonTest() {
        // The view is copied into an owned string, so the tests can still read a line after the
        // logging call has returned.
        rt.Runtime().GetLog().AddListener(
            [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    engine::PrefStore& Prefs() { return rt.Runtime().Prefs(); }
};

}  // namespace

TEST_F(CommonTest, AFreshInstallHasTheBuiltInDefaults) {
    // Pairing each result with its name lets a failure in the loop say which switch was off.
    const std::pair<const char*, bool> switches[] = {
        {"AOA", Common::IsShowAdsAOA()},
        {"Inter", Common::IsShowAdsInter()},
        {"Reward", Common::IsShowAdsReward()},
        {"Banner", Common::IsShowAdsBanner()},
        {"BreakGame", Common::IsShowAdsBreakGame()},
        {"Merc", Common::IsShowAdsMerc()},
        {"Native", Common::IsShowAdsNative()},
        {"NativeForm", Common::IsShowAdsNativeForm()},
    };
    for (const auto& [name, on] : switches)
        EXPECT_TRUE(on) << name;
    // Placements start off while the format switches start on, so a placement stays hidden until
    // its preference is set to 1.
    const std::pair<const char*, bool> placements[] = {
        {"FormRivive", Common::IsShowAdsFormRivive()},
        {"FormUpdateNickname", Common::IsShowAdsFormUpdateNickname()},
        {"FormGameOver", Common::IsShowAdsFormGameOver()},
        {"FormGamePause", Common::IsShowAdsFormGamePause()},
        {"Landing", Common::IsShowAdsLanding()},
        {"LoadingMenu", Common::IsShowAdsLoadingMenu()},
        {"LoadingStartGame", Common::IsShowAdsLoadingStartGame()},
    };
    for (const auto& [name, on] : placements)
        EXPECT_FALSE(on) << name;
    // Delays are in seconds; the interval test below relies on this 120 when it steps to 119 and
    // then 120.
    EXPECT_EQ(Common::TimeDelayAdsInter(), 120);
    EXPECT_EQ(Common::TimeDelayAdsReward(), 120);
    EXPECT_EQ(Common::TimeDelayAdsNativeForm(), 120);
    // The tuning values default to the rules' constants of the same names.
    EXPECT_EQ(Common::BallReviveTarget(), GAME::Config::BALL_REVIVE_TARGET);
    EXPECT_EQ(Common::ReviveTime(), GAME::Config::REVIVE_TIME);
    EXPECT_EQ(Common::ReviveTimeWaitting(), GAME::Config::REVIVE_TIME_WAITTING);
    EXPECT_EQ(Common::BallShootSpeed(), GAME::Config::BALL_SHOOT_SPEED);
    EXPECT_FLOAT_EQ(Common::BallShootTime(), GAME::Config::BALL_SHOOT_TIME);
    EXPECT_EQ(Common::BallNewDefaultSpeed(), GAME::Config::BALL_NEW_DEFAULT_SPEED);
    EXPECT_EQ(Common::BallNewAddSpeed(), GAME::Config::BALL_NEW_ADD_SPEED);
    EXPECT_EQ(Common::BallNewMaxSpeed(), GAME::Config::BALL_NEW_MAX_SPEED);
    EXPECT_EQ(Common::BallNewScore(), GAME::Config::BALL_NEW_SCORE);
    EXPECT_EQ(Common::TimeShowGiftForm(), GAME::Config::TIME_SHOW_GIFT_FORM);
    EXPECT_EQ(Common::LevelShowGiftForm(), GAME::Config::LEVEL_SHOW_GIFT_FORM);
    EXPECT_EQ(Common::BallSpeed(), GAME::Config::BALL_SPEED);
}

TEST_F(CommonTest, ATrueSwitchIsReadOnceAFalseOneAtEveryQuery) {
    EXPECT_TRUE(Common::IsShowAdsBanner());
    // Writing to the store directly bypasses the setter, so the answer cached by the first query
    // still stands.
    Prefs().SetInt("SAVE_LOCAL_IS_SHOW_ADS_BANNER", 0);
    EXPECT_TRUE(Common::IsShowAdsBanner()) << "true is kept for the run";

    EXPECT_FALSE(Common::IsShowAdsLanding());
    Prefs().SetInt("SAVE_LOCAL_IS_SHOW_ADS_LANDING", 1);
    EXPECT_TRUE(Common::IsShowAdsLanding()) << "false is read again";

    Prefs().SetInt("SAVE_LOCAL_IS_SHOW_ADS_FORM_RIVIVE", 2);
    EXPECT_FALSE(Common::IsShowAdsFormRivive()) << "only exactly 1 is on";
}

TEST_F(CommonTest, SettersPersistAtOnceWithTheirTypes) {
    // Zero is a real value here, not a missing one: the -1 fallbacks below would show if the key
    // had not been written.
    Common::SetTimeDelayAdsInter(0);
    Common::SetBallShootTime(0.5f);
    Common::SetIsShowAdsInter(false);
    EXPECT_EQ(Prefs().GetInt("SAVE_LOCAL_TIME_DELAY_SHOW_INTEREST", -1), 0);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("BALL_SHOOT_TIME"), 0.5f);
    EXPECT_EQ(Prefs().GetInt("SAVE_LOCAL_IS_SHOW_ADS_INTEREST", -1), 0);
    EXPECT_EQ(Common::TimeDelayAdsInter(), 0) << "a zero delay is re-read and stays 0";
}

TEST_F(CommonTest, TheInterstitialIntervalIsMeasuredFromTheLastShowing) {
    // Nothing has been shown yet, so the last stamp counts as 0 and the elapsed time is the whole
    // wall clock, far above 120 s.
    EXPECT_TRUE(Common::IsEndTimeDelayInter());
    ASSERT_EQ(lines.size(), 1u);
    const int now = 1'798'000'000;
    EXPECT_NE(lines[0].find("[Common] [IsEndTimeDelayInter]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("IsEndTimeDelayInter: " + std::to_string(now) + " - True"),
              std::string::npos)
        << lines[0];

    Common::UpdateFirstTimeShowInter();
    // One frame of 119 s leaves the ad one second short; the next second makes it exactly 120,
    // which already counts as due.
    rt.Frames(1, 119);
    EXPECT_FALSE(Common::IsEndTimeDelayInter());
    EXPECT_NE(lines.back().find("IsEndTimeDelayInter: 119 - False"), std::string::npos);
    rt.Frames(1, 1);
    EXPECT_TRUE(Common::IsEndTimeDelayInter());

    Common::UpdateFirstTimeShowInter();
    // Elapsed time becomes -3600 and is compared as it is, so a clock set back delays the ad
    // instead of releasing it.
    rt.Runtime().GetClock().MoveLocalWall(-3600);  // the device clock set back an hour
    EXPECT_FALSE(Common::IsEndTimeDelayInter());
    EXPECT_NE(lines.back().find("IsEndTimeDelayInter: -3600 - False"), std::string::npos);
}

TEST_F(CommonTest, ASwitchedOffFormatIsNeverDueAndLogsNothing) {
    Common::SetIsShowAdsInter(false);
    Common::SetIsShowAdsReward(false);
    Common::SetIsShowAdsNativeForm(false);
    // Cleared after the setters, so only the three checks could fill the list. With the switches
    // on, each check on an unstamped format would be due and would log.
    lines.clear();
    EXPECT_FALSE(Common::IsEndTimeDelayInter());
    EXPECT_FALSE(Common::IsEndTimeDelayReward());
    EXPECT_FALSE(Common::IsEndTimeDelayNativeForm());
    EXPECT_TRUE(lines.empty());
}

TEST_F(CommonTest, TheThreePacedFormatsKeepTheirOwnStamps) {
    Common::UpdateFirstTimeShowReward();
    // Native form has no stamp yet and is due, while reward, stamped this very second, measures 0
    // of its 120 s.
    EXPECT_TRUE(Common::IsEndTimeDelayNativeForm());
    EXPECT_FALSE(Common::IsEndTimeDelayReward());
    EXPECT_NE(lines.back().find("IsEndTimeDelayReward: 0 - False"), std::string::npos);
    Common::UpdateFirstTimeShowAdsNativeForm();
    EXPECT_FALSE(Common::IsEndTimeDelayNativeForm());
    EXPECT_NE(lines.back().find("IsEndTimeDelayNativeForm: 0 - False"), std::string::npos);
}
