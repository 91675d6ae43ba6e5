#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "analytics/AnalyticController.h"
#include "analytics/PlayerTracking.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/GameSession.h"
#include "support/HeadlessRuntime.h"

using TROX::AnalyticController;

namespace {

// The debug log's lines, shared with its listener (the runtime may log after the test's end).
std::shared_ptr<std::vector<std::string>> Lines(testing_support::HeadlessRuntime& rt) {
    auto lines = std::make_shared<std::vector<std::string>>();
    rt.Runtime().GetLog().AddListener(
        [lines](engine::Log::Level, std::string_view line) { lines->emplace_back(line); });
    return lines;
}

}  // namespace

TEST(PlayerTracking, EachCallSendsItsEventAndWritesItsLine) {
    testing_support::HeadlessRuntime rt;
    const auto lines = Lines(rt);
    auto* tracking = rt.Scene().CreateNode("Tracking")->AddComponent<GAME::PlayerTracking>();
    AnalyticController::TakeJournal();
    struct Case {
        void (GAME::PlayerTracking::*call)();
        const char* event;
        const char* line;
    };
    const Case cases[] = {
        {&GAME::PlayerTracking::TrackRewardAdButton, "reward_ad_button_click",
         "Reward Ad Button Clicked"},
        {&GAME::PlayerTracking::TrackAdRewardSuccess, "ad_reward_success",
         "Rewarded Ad Successfully Watched"},
        {&GAME::PlayerTracking::TrackAdRewardFailure, "ad_reward_failure", "Rewarded Ad Failed"},
        {&GAME::PlayerTracking::TrackReplayButton, "replay_button_click", "Replay Button Clicked"},
        {&GAME::PlayerTracking::TrackResetButton, "reset_button_click", "Reset Button Clicked"},
        {&GAME::PlayerTracking::TrackShowMenuButton, "show_menu_button_click",
         "Show Menu Button Clicked"},
        {&GAME::PlayerTracking::TrackRateButton, "rate_button_click", "Rate Button Clicked"},
        {&GAME::PlayerTracking::TrackResumeButton, "resume_button_click", "Resume Button Clicked"},
        {&GAME::PlayerTracking::TrackShareButton, "share_button_click", "Share Button Clicked"},
        {&GAME::PlayerTracking::TrackRankButton, "rank_button_click", "Rank Button Clicked"},
        {&GAME::PlayerTracking::TrackGiftRewardButton, "gift_reward_button_click",
         "Gift Reward Button Clicked"},
        {&GAME::PlayerTracking::TrackGiftFreeButton, "gift_free_button_click",
         "Gift Free Button Clicked"},
    };
    for (const Case& c : cases) {
        lines->clear();
        (tracking->*c.call)();
        const auto journal = AnalyticController::TakeJournal();
        ASSERT_EQ(journal.size(), 1u) << c.event;
        EXPECT_EQ(journal[0].name, c.event);
        EXPECT_TRUE(journal[0].parameters.empty()) << c.event;
        EXPECT_EQ(*lines, std::vector<std::string>{c.line});
    }
}

TEST(AnalyticController, KeepsEventsInOrderWithTheirParametersUntilTakenAndOnlyTheLatestOnes) {
    testing_support::HeadlessRuntime rt;
    const auto lines = Lines(rt);
    AnalyticController::TakeJournal();
    AnalyticController::LogEvent("event_share");
    AnalyticController::LogEvent(
        "ad_impression", {{"ad_source", std::string("net")}, {"value", 0.25}, {"count", 3}});
    EXPECT_EQ(*lines, std::vector<std::string>{"Firebase -----> event name: event_share"})
        << "only the event without parameters writes a line";
    auto journal = AnalyticController::TakeJournal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].name, "event_share");
    EXPECT_EQ(journal[1].name, "ad_impression");
    ASSERT_EQ(journal[1].parameters.size(), 3u);
    EXPECT_EQ(journal[1].parameters[0].name, "ad_source");
    EXPECT_EQ(std::get<double>(journal[1].parameters[1].value), 0.25);
    EXPECT_EQ(std::get<std::int64_t>(journal[1].parameters[2].value), 3);
    EXPECT_TRUE(AnalyticController::TakeJournal().empty());

    for (std::size_t i = 0; i < AnalyticController::JOURNAL_LIMIT + 10; ++i)
        AnalyticController::LogEvent("e" + std::to_string(i), {});
    journal = AnalyticController::TakeJournal();
    ASSERT_EQ(journal.size(), AnalyticController::JOURNAL_LIMIT);
    EXPECT_EQ(journal.front().name, "e10");
    EXPECT_EQ(journal.back().name, "e" + std::to_string(AnalyticController::JOURNAL_LIMIT + 9));
}

TEST(AnalyticController, TheSessionDumpPrintsEachEventOnceWithItsParameters) {
    testing_support::GameSession game;
    game.Frames(1);
    game.Dump();
    AnalyticController::LogEvent("ad_max", {{"currency", std::string("USD")}, {"value", 1.5}});
    nlohmann::json events = game.Dump()["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (nlohmann::json{{"name", "ad_max"},
                                         {"params", {{"currency", "USD"}, {"value", 1.5}}}}));
    EXPECT_TRUE(game.Dump()["events"].empty());
}
