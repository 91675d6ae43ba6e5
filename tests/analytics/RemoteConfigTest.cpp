/*
 * Checks how remote configuration texts become local preferences when no server answers. The Start
 * helper plants the values of an earlier fetch as one JSON preference, then runs enough frames for
 * the start-up chain to apply them. Tests compare the resulting preferences, or the order and
 * frame of the log lines. Three sources are told apart: held values, the fallback for an
 * unreadable text, and the registered defaults used when nothing is held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analytics/RemoteConfigService.h"
#include "support/GameSession.h"

namespace {

using nlohmann::json;

// A run whose server cannot be reached (as in airplane mode), holding the given values from an
// earlier fetch; the chain completes on the held values.
struct Start {
    explicit Start(const json& held, const std::string& dataDir = {}) : game(Options(dataDir)) {
        // Records the frame with each line, so a test can tell which steps of the chain shared a
        // frame. The listener owns a share of the vector, which is destroyed before the game.
        game.Runtime().GetLog().AddListener([lines = lines, &clock = game.Runtime().GetClock()](
                                                engine::Log::Level, std::string_view line) {
            lines->push_back({std::string(line), clock.FrameCount()});
        });
        // Has to happen before the first frame, or the chain would run without these values. A
        // null argument plants nothing and leaves whatever the data directory already holds.
        if (!held.is_null())
            game.Run("pref set REMOTE_CONFIG_FETCHED string " + held.dump());
        game.Frames(10);
    }
    // Static because it runs in the initializer list, before any member has been built.
    static testing_support::GameSession::Options Options(const std::string& dataDir) {
        testing_support::GameSession::Options o;
        o.dataDir = dataDir;
        return o;
    }
    json Prefs() { return game.Dump()["prefs"]; }
    // The messages of the log, without the logger's prefix, and the frame each was written in.
    std::vector<std::pair<std::string, std::uint64_t>> Messages() const {
        static const std::regex prefix(R"(^TROX -----> \[[^\]]*\] \[[^\]]*\] \[Line \d+\] )");
        std::vector<std::pair<std::string, std::uint64_t>> messages;
        for (const auto& [line, frame] : *lines)
            messages.push_back({std::regex_replace(line, prefix, ""), frame});
        return messages;
    }

    testing_support::GameSession game;
    std::shared_ptr<std::vector<std::pair<std::string, std::uint64_t>>> lines =
        std::make_shared<std::vector<std::pair<std::string, std::uint64_t>>>();
};

}  // namespace

TEST(RemoteConfig, ReadsEachValueByTheTextRulesAndFallsBackPerKey) {
    struct Case {
        const char* key;
        const char* text;
        // The preference that receives the value; its name often differs from the remote key.
        const char* setting;
        json expected;
    };
    // Switches accept only "True" and "true"; other non-empty texts such as "TRUE" or "1" mean
    // off, while an empty text takes the key's fallback. Integers may have outer spaces and a
    // sign, but letters, inner spaces or a number beyond 32 bits (99999999999) give the fallback,
    // 65 for the shoot speed.
    const Case cases[] = {
        {"ads_is_show_inter", "True", "SAVE_LOCAL_IS_SHOW_ADS_INTEREST", 1},
        {"ads_is_show_inter", "true", "SAVE_LOCAL_IS_SHOW_ADS_INTEREST", 1},
        {"ads_is_show_inter", "TRUE", "SAVE_LOCAL_IS_SHOW_ADS_INTEREST", 0},
        {"ads_is_show_inter", "1", "SAVE_LOCAL_IS_SHOW_ADS_INTEREST", 0},
        {"ads_is_show_merc", "", "SAVE_LOCAL_IS_SHOW_ADS_MERC", 1},
        {"is_show_ads_native_landing", "", "SAVE_LOCAL_IS_SHOW_ADS_LANDING", 1},
        {"BALL_SHOOT_SPEED", "abc", "BALL_SHOOT_SPEED", 65},
        {"BALL_SHOOT_SPEED", "  80 ", "BALL_SHOOT_SPEED", 80},
        {"BALL_SHOOT_SPEED", "+7", "BALL_SHOOT_SPEED", 7},
        {"BALL_SHOOT_SPEED", "-3", "BALL_SHOOT_SPEED", -3},
        {"BALL_SHOOT_SPEED", "99999999999", "BALL_SHOOT_SPEED", 65},
        {"BALL_SHOOT_SPEED", "8 0", "BALL_SHOOT_SPEED", 65},
        {"ads_time_delay_native_form", "", "SAVE_LOCAL_TIME_DELAY_SHOW_ADS_NATIVE_FORM", 10},
        {"BALL_SHOOT_TIME", "0.5", "BALL_SHOOT_TIME", 0.5},
        {"BALL_SHOOT_TIME", "half", "BALL_SHOOT_TIME", 0.25},
    };
    for (const Case& c : cases) {
        // All cases share the same check lines, so the trace names the key and text that failed.
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        // Each case gets its own session, and REVIVE_TIME rides along as a control: one bad text
        // must not stop the other keys from being applied.
        Start run(json{{c.key, c.text}, {"REVIVE_TIME", "7"}});
        const json prefs = run.Prefs();
        EXPECT_EQ(prefs[c.setting], c.expected);
        EXPECT_EQ(prefs["REVIVE_TIME"], 7) << "the other keys are unaffected";
    }
}

TEST(RemoteConfig, AFirstRunWithoutServerValuesAppliesTheRegisteredDefaults) {
    Start run(nullptr);
    const json prefs = run.Prefs();
    EXPECT_EQ(prefs["SAVE_LOCAL_TIME_DELAY_SHOW_ADS_NATIVE_FORM"], 10);
    // The registered default differs from the fallback for an empty text: this switch is 0 here
    // but 1 in the table above, and the landing switch behaves the same way.
    EXPECT_EQ(prefs["SAVE_LOCAL_IS_SHOW_ADS_MERC"], 0);
    EXPECT_EQ(prefs["SAVE_LOCAL_IS_SHOW_ADS_LANDING"], 0);
    EXPECT_EQ(prefs["SAVE_LOCAL_IS_SHOW_ADS_NATIVE"], 1);
    EXPECT_EQ(prefs["BALL_SHOOT_TIME"], 0.25);
    EXPECT_EQ(prefs["REVIVE_TIME_WAITTING"], 10);
    EXPECT_FALSE(prefs.contains("REMOTE_CONFIG_ACTIVE")) << "nothing was ever fetched";
}

TEST(RemoteConfig, HeldValuesSurviveARestartAndTheChainLogsInItsOrderInOneFrame) {
    // Shared by both sessions. The first is closed at the end of its own braces, so its
    // preferences are on disk before the second opens the directory.
    testing_support::TempDir dir;
    { Start first(json{{"BALL_NEW_SCORE", "300"}}, dir.Str()); }
    Start second(nullptr, dir.Str());  // the next start: still unreachable, the values are held
    EXPECT_EQ(second.Prefs()["BALL_NEW_SCORE"], 300);

    const std::vector<std::string> expected = {"REMOTE CONFIG",
                                               "REMOTE CONFIG ContinueWithOnMainThread:",
                                               "BallReviveTarget:",
                                               "ReviveTime:",
                                               "ReviveTimeWaitting:",
                                               "BallShootSpeed:",
                                               "BallNewDefaultSpeed:",
                                               "BallNewAddSpeed:",
                                               "BallNewMaxSpeed:",
                                               "BallNewScore:",
                                               "TimeShowGiftForm:",
                                               "LevelShowGiftForm:",
                                               "BallSpeed:",
                                               "BallShootTime:",
                                               "isShowBanner:",
                                               "isShowAOA:",
                                               "isShowNativeForm:",
                                               "isShowNative:",
                                               "isShowInter:",
                                               "isShowReward:",
                                               "isShowAdsBreakGame:",
                                               "isShowAdsMerc:",
                                               "timeDelayShowInter:",
                                               "timeDelayShowReward:",
                                               "timeDelayShowNativeForm:",
                                               "isShowAdsNativeLanding:",
                                               "isShowAdsNativeFormRivive:",
                                               "isShowAdsNativeFormGamePause:",
                                               "isShowAdsNativeFormGameOver:",
                                               "IsShowAdsLoadingMenu:",
                                               "isShowAdsLoadingStartGame:"};
    // The chain's own lines, among whatever else the start-up writes meanwhile (the ads'), and
    // the frame each was written in.
    std::vector<std::string> chain;
    // Runs parallel to chain: entry i is the frame in which label i was written.
    std::vector<std::uint64_t> frames;
    for (const auto& [message, frame] : second.Messages()) {
        // Cuts the value off and keeps the label, so "BallNewScore: 300" becomes "BallNewScore:".
        // A message with no colon is kept whole, as the opening line needs.
        const auto colon = message.find(':');
        const std::string label =
            colon == std::string::npos ? message : message.substr(0, colon + 1);
        // Filters by label but keeps the log's order and any repeats, so the comparison below also
        // fails on a line written twice.
        if (std::find(expected.begin(), expected.end(), label) != expected.end()) {
            chain.push_back(label);
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(chain, expected);
    // Guards the indexing that follows.
    ASSERT_EQ(frames.size(), expected.size());
    // Entries 0 and 1 only announce the chain; entry 2 is the first applied value.
    EXPECT_EQ(frames[2], frames.back()) << "every value is applied in one frame";
    EXPECT_LT(frames[0], frames[2]) << "nothing is applied in the frame that starts the chain";
}

TEST(RemoteConfigService, HandsOutDefaultsAsTheTextsTheReadersExpect) {
    using TROX::RemoteConfigService;
    // Lower case matters, as the switch reader would take "TRUE" for off.
    EXPECT_EQ(RemoteConfigService::DefaultText(true), "true");
    // The explicit type selects the integer overload; the integer reader accepts the leading
    // minus.
    EXPECT_EQ(RemoteConfigService::DefaultText(std::int32_t(-120)), "-120");
    EXPECT_EQ(RemoteConfigService::DefaultText(0.25f), "0.25");
}
