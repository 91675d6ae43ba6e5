/*
 * Follows analytics events from their senders to the service and on to its journal, queue and
 * batch posts. PlayerTracking and the AnalyticController facade both feed AnalyticsService; the
 * facade drops its events until Setup has run, while the tracker does not depend on it. The
 * smaller tests read the static journal, which is emptied by each read, so the order of reads
 * decides what a check sees. The session tests run a whole game and inspect its dump, whose events
 * and backend requests likewise cover only the time since the previous dump.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticRRD.h"
#include "analytics/AnalyticsEventQueue.h"
#include "analytics/AnalyticsService.h"
#include "analytics/PlayerTracking.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/ClosedHost.h"
#include "support/GameSession.h"
#include "support/HeadlessRuntime.h"
#include "support/TempDir.h"

using TROX::AnalyticController;
using TROX::AnalyticsService;

namespace {

// A runtime with the analytics service in its lasting scene, and the debug log's lines.
struct Analytics {
    Analytics() {
        rt.Scene().CreateNode("Analytics")->AddComponent<AnalyticsService>();
        // The listener holds its own share of the vector. Members are destroyed in reverse order,
        // so lines goes before rt, and anything logged while the runtime shuts down still has a
        // place to go.
        rt.Runtime().GetLog().AddListener(
            [lines = lines](engine::Log::Level, std::string_view line) {
                lines->emplace_back(line);
            });
        // The journal and the Initialized flag are static and outlast a test, so both are reset
        // here; otherwise events or a finished set-up from an earlier test would show up in the
        // next.
        AnalyticsService::TakeJournal();
        AnalyticController::Initialized = false;
    }
    // Returns the names sent since the last read and empties the journal. A call whose result is
    // ignored therefore serves to discard events.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsService::TakeJournal())
            names.push_back(event.name);
        return names;
    }
    testing_support::HeadlessRuntime rt;
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

}  // namespace

TEST(PlayerTracking, EachButtonCallSendsItsEventAndWritesItsLine) {
    Analytics a;
    // No frame runs in this test, so the tracker has not started and sends no game_start; each
    // journal holds the button's event alone.
    auto* tracking = a.rt.Scene().CreateNode("Tracking")->AddComponent<GAME::PlayerTracking>();
    struct Case {
        // A pointer to member lets one table drive all the button methods through the same checks.
        void (GAME::PlayerTracking::*call)();
        const char* event;
        const char* line;
    };
    const Case cases[] = {
        {&GAME::PlayerTracking::TrackGameStartButton, "game_start_button_click",
         "Game Start Button Clicked"},
        {&GAME::PlayerTracking::TrackRewardAdButton, "reward_ad_button_click",
         "Reward Ad Button Clicked"},
        {&GAME::PlayerTracking::TrackAdRewardSuccess, "ad_reward_success",
         "Rewarded Ad Successfully Watched"},
        {&GAME::PlayerTracking::TrackAdRewardFailure, "ad_reward_failure", "Rewarded Ad Failed"},
        {&GAME::PlayerTracking::TrackReplayButton, "replay_button_click", "Replay Button Clicked"},
        {&GAME::PlayerTracking::TrackPauseButton, "pause_button_click", "Pause Button Clicked"},
        {&GAME::PlayerTracking::TrackResetButton, "reset_button_click", "Reset Button Clicked"},
        {&GAME::PlayerTracking::TrackShowMenuButton, "show_menu_button_click",
         "Show Menu Button Clicked"},
        {&GAME::PlayerTracking::TrackRateButton, "rate_button_click", "Rate Button Clicked"},
        {&GAME::PlayerTracking::TrackResumeButton, "resume_button_click", "Resume Button Clicked"},
        {&GAME::PlayerTracking::TrackChallengeButton, "challenge_button_click",
         "Challenge Button Clicked"},
        {&GAME::PlayerTracking::TrackShareButton, "share_button_click", "Share Button Clicked"},
        {&GAME::PlayerTracking::TrackRankButton, "rank_button_click", "Rank Button Clicked"},
        {&GAME::PlayerTracking::TrackGiftRewardButton, "gift_reward_button_click",
         "Gift Reward Button Clicked"},
        {&GAME::PlayerTracking::TrackGiftFreeButton, "gift_free_button_click",
         "Gift Free Button Clicked"},
    };
    for (const Case& c : cases) {
        // The lines are cleared and the journal is drained for every case, so a size of 1 means
        // this call sent exactly one event.
        a.lines->clear();
        (tracking->*c.call)();
        const auto journal = AnalyticsService::TakeJournal();
        // Must be an ASSERT, because the next lines index the first entry.
        ASSERT_EQ(journal.size(), 1u) << c.event;
        EXPECT_EQ(journal[0].name, c.event);
        EXPECT_TRUE(journal[0].parameters.empty()) << c.event;
        EXPECT_EQ(*a.lines, std::vector<std::string>{c.line});
    }
}

TEST(PlayerTracking, CountersTravelWithTheirEventsAndLines) {
    Analytics a;
    auto* tracking = a.rt.Scene().CreateNode("Tracking")->AddComponent<GAME::PlayerTracking>();
    tracking->TrackDeath();
    tracking->TrackAdWatched(0.5f);
    tracking->TrackItemState("shield", false);
    tracking->LogPlayerAction("jump");
    const auto journal = AnalyticsService::TakeJournal();
    // Entries follow the order of the calls above: death, ad, item state, action.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0].name, "player_death");
    // The counter is raised before sending, so the first death reports 1. std::get throws if the
    // variant holds another type, so these lines check the stored type as well as the value.
    EXPECT_EQ(std::get<std::int64_t>(journal[0].parameters[0].value), 1);
    EXPECT_EQ(journal[1].parameters[0].name, "total_ads_watched");
    // 0.5 is exact in both float and double, so the widened value can be compared with plain
    // equality.
    EXPECT_EQ(std::get<double>(journal[1].parameters[1].value), 0.5);
    EXPECT_EQ(journal[2].parameters[1].name, "is_active");
    // The event carries the flag as the integer 0, while the log line spells it False.
    EXPECT_EQ(std::get<std::int64_t>(journal[2].parameters[1].value), 0);
    EXPECT_EQ(std::get<std::string>(journal[3].parameters[0].value), "jump");
    EXPECT_EQ(*a.lines,
              (std::vector<std::string>{
                  "Player Died. Total Deaths: 1", "Ad Watched. Total Ads: 1, Revenue Earned: $0.5",
                  "Item State Changed: shield Active: False", "Player Action Logged: jump"}));
}

TEST(PlayerTracking, SessionsFollowTheForegroundAndCountFromTheRunsStart) {
    Analytics a;
    auto* tracking = a.rt.Scene().CreateNode("Tracking")->AddComponent<GAME::PlayerTracking>();
    a.rt.Frames(1, 0.5f);  // started: the first session begins at 0.5 s
    EXPECT_EQ(a.Names(), std::vector<std::string>{"game_start"});
    tracking->TrackRestart();
    tracking->TrackRestart();
    // 25 frames of 0.5 s take the session from 0.5 s to 13 s, which gives the 12.5 s checked
    // below.
    a.rt.Frames(25, 0.5f);
    // Discards what the restarts sent, so that only the events of the pause remain.
    a.Names();
    a.lines->clear();
    a.rt.Runtime().SetApplicationPaused(true);
    a.rt.Runtime().SetApplicationPaused(true);  // twice without coming back: one end
    auto journal = AnalyticsService::TakeJournal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].name, "game_end");
    ASSERT_EQ(journal[0].parameters.size(), 5u);
    EXPECT_EQ(journal[0].parameters[0].name, "session_duration");
    EXPECT_EQ(std::get<double>(journal[0].parameters[0].value), 12.5);
    EXPECT_EQ(std::get<std::int64_t>(journal[0].parameters[1].value), 2);
    EXPECT_EQ(a.lines->back(),
              "Game Session Ended - Duration: 12.5 seconds, Restarts: 2, Deaths: 0, Ads Watched: "
              "0, Revenue: $0");
    // These two frames fall between sessions and count for neither. The second session starts on
    // resume and lasts 4 x 0.5 = 2.0 s.
    a.rt.Frames(2, 0.5f);
    a.rt.Runtime().SetApplicationPaused(false);
    a.rt.Frames(4, 0.5f);
    a.rt.Runtime().SetApplicationPaused(true);
    journal = AnalyticsService::TakeJournal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].name, "game_start");
    EXPECT_EQ(std::get<double>(journal[1].parameters[0].value), 2.0);
    EXPECT_EQ(std::get<std::int64_t>(journal[1].parameters[1].value), 2)
        << "the counters add up over the run";
}

TEST(AnalyticController, DropsEverythingUntilSetUpThenSendsAppOpenAndFirstOpenOnlyOnce) {
    Analytics a;
    // The calls up to the pairs event go through different overloads, so each is shown to stop at
    // the unset flag.
    AnalyticController::LogShowInterstitial();
    AnalyticController::LogEvent("ad_impression", {{"value", 0.25}});
    AnalyticController::LogEvent("ad_max", {});
    AnalyticController::LogEvent("event_share");
    AnalyticController::LogTextEvent("pairs", {{"k", "v"}});
    EXPECT_TRUE(a.Names().empty());
    EXPECT_EQ(*a.lines, std::vector<std::string>{"[Analytics] EventName:pairs => (k, v)\n"})
        << "only the pair variant's debug line is written before set-up";

    // Setup opens the facade and sends the two opening events. The preference it stores under
    // event_first_open is what keeps the second Setup call from sending that event again.
    AnalyticController::Setup();
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"event_app_open", "event_first_open"}));
    EXPECT_EQ(a.rt.Runtime().Prefs().GetInt("event_first_open"), 1);
    AnalyticController::Setup();  // the next run, on the same store
    EXPECT_EQ(a.Names(), std::vector<std::string>{"event_app_open"});

    // The level is appended to the name with no separator, so 12 gives event_play_game12; the
    // rating name brings its own underscore.
    AnalyticController::LogPlayGame(12);
    AnalyticController::LogWinGame(3);
    AnalyticController::LogRating(5);
    AnalyticController::LogEvent("event_share");
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"event_play_game12", "event_win_game3",
                                                   "event_rating_5", "event_share"}));
    EXPECT_EQ(a.lines->back(), "Firebase -----> event name: event_share");
}

TEST(AnalyticRRD, CountsDaysFromTheInstallDayAndAnswersOncePerDay) {
    testing_support::HeadlessRuntime rt;
    engine::Clock& clock = rt.Runtime().GetClock();
    // One minute before midnight, so that counting calendar dates and counting 24-hour spans give
    // different answers later on.
    clock.SetLocalWallSeconds(*engine::Clock::ParseLocalDateTime("2026-12-20 23:59:00"));
    using TROX::Analytics::AnalyticRRD;
    // The first call finds no install date, stores today's and answers day 0, but leaves the check
    // date unset. That is why the second call answers again and only the third is empty.
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), "RRD0");
    EXPECT_EQ(rt.Runtime().Prefs().GetString("InstallDate"), "2026-12-20");
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), "RRD0") << "the check is recorded only now";
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), std::nullopt);
    // Only 2 days and 61 seconds have passed, yet the dates 20 and 23 are three apart, so the
    // answer is RRD3.
    clock.SetLocalWallSeconds(*engine::Clock::ParseLocalDateTime("2026-12-23 00:00:01"));
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), "RRD3");
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), std::nullopt);
    rt.Runtime().Prefs().SetString("InstallDate", "not a date");
    // Month 13 and day 45 cannot be parsed. Today was already answered, so without this broken
    // check date the call below would return nothing.
    rt.Runtime().Prefs().SetString("LastRRDCheck", "2026-13-45");
    EXPECT_EQ(AnalyticRRD::CalculateRetentionDay(), "RRD0") << "unreadable dates count as absent";
}

TEST(AnalyticsEventQueue, KeepsEventsAcrossReopeningAndDropsTheOldestWhenFull) {
    // Declared before the queues, so it is destroyed after them and the database is closed before
    // its directory goes.
    testing_support::TempDir dir;
    engine::Log log;
    const std::string path = dir.Str() + "/queue.db";
    {
        // The inner scope closes this queue before the file is opened again. With room for 3,
        // pushing 1 to 5 discards 1 and 2 and keeps 3, 4 and 5.
        auto queue = TROX::AnalyticsEventQueue::Open(path, 3, log);
        for (int i = 1; i <= 5; ++i)
            queue->Push("{\"n\":" + std::to_string(i) + "}");
    }
    auto queue = TROX::AnalyticsEventQueue::Open(path, 3, log);
    EXPECT_FALSE(queue->IsInMemory());
    EXPECT_EQ(queue->Size(), 3u);
    // The count of dropped events is stored with the queue, since the pushes were made through the
    // earlier object.
    EXPECT_EQ(queue->Dropped(), 2);
    const auto oldest = queue->Oldest(2);
    ASSERT_EQ(oldest.size(), 2u);
    EXPECT_EQ(oldest[0].record, "{\"n\":3}");
    // Removes everything up to and including the given id, here records 3 and 4, and settles the 2
    // drops along with them. Record 5 stays.
    queue->Remove(oldest[1].id, 2);
    EXPECT_EQ(queue->Size(), 1u);
    EXPECT_EQ(queue->Dropped(), 0);
    queue->Push("{\"n\":6}");
    EXPECT_GT(queue->Oldest(5).back().id, oldest[1].id) << "ids are never reused";
}

TEST(AnalyticsSession, TheDumpHoldsTheStartUpEventsAndEachLaterEventOnce) {
    testing_support::GameSession game;
    // Set before the first frame, so the start-up already works with the unreachable host.
    game.Runtime().GetSettings().Set("HOST", testing_support::CLOSED_HOST);
    game.Frames(3);
    std::vector<std::string> names;
    // Kept in a named object: looping over a member of a temporary dump would leave the reference
    // dangling in the range-for.
    const nlohmann::json first = game.Dump();
    for (const auto& event : first["events"])
        names.push_back(event["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"game_start", "event_app_open", "event_first_open"}));
    AnalyticController::LogEvent("ad_max", std::vector<TROX::AnalyticsParameter>{
                                               {"currency", std::string("USD")}, {"value", 1.5}});
    nlohmann::json events = game.Dump()["events"];
    // The start-up events went out with the first dump, so only the new one is left; the dump
    // after this is empty in turn.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (nlohmann::json{{"name", "ad_max"},
                                         {"params", {{"currency", "USD"}, {"value", 1.5}}}}));
    EXPECT_TRUE(game.Dump()["events"].empty());
}

namespace {

// Counts batch posts in one dump. Matching the end of the URL makes the count independent of the
// host.
int BatchPosts(const nlohmann::json& dump) {
    int posts = 0;
    for (const auto& request : dump["backend"])
        posts += request["url"].get<std::string>().ends_with("analytics/batch") ? 1 : 0;
    return posts;
}

}  // namespace

TEST(AnalyticsSession, AnUnreachableServerIsAskedAgainAfterGrowingPausesAndAtOnceOnBackground) {
    testing_support::GameSession::Options options;
    options.startGame = false;
    testing_support::GameSession game(options);  // its server is a closed port
    // The waits add up to 4.9, 5.1, 9.9, 10.2 and 19.7 s. Posts fall just after 5 s and 10 s, and
    // the next would be due near 20 s, so the one at 19.7 s can only come from the pause.
    game.Run("wait 4.9");
    EXPECT_EQ(BatchPosts(game.Dump()), 0) << "nothing is due before 5 s";
    game.Run("wait 0.2");
    EXPECT_EQ(BatchPosts(game.Dump()), 1);
    game.Run("wait 4.8");
    EXPECT_EQ(BatchPosts(game.Dump()), 0) << "the first pause is 5 s";
    game.Run("wait 0.3");
    EXPECT_EQ(BatchPosts(game.Dump()), 1);
    game.Run("wait 9.5");
    EXPECT_EQ(BatchPosts(game.Dump()), 0) << "then 10 s";
    game.Run("app pause");
    EXPECT_EQ(BatchPosts(game.Dump()), 1) << "going to the background sends at once";
    const auto* queue = AnalyticsService::DefaultInstance()->Queue();
    // A failed post removes nothing from the queue, so the events of all three attempts are still
    // waiting.
    EXPECT_EQ(queue->Size(), 4u) << "game_start, app open, first open, game_end: all kept";
}

TEST(AnalyticsSession, AFailedDependencyCheckLeavesTheFacadeAndTheRemoteConfigurationOff) {
    testing_support::GameSession::Options options;
    options.startGame = false;
    std::vector<std::string> errors;  // outlives the session, whose teardown still logs
    testing_support::GameSession game(options);
    // Must be set before any frame runs, because the dependency check belongs to the start-up.
    game.Runtime().GetSettings().Set("ANALYTICS", "off");
    game.Runtime().GetLog().AddListener([&errors](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error)
            errors.emplace_back(line);
    });
    game.Frames(10);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Firebase -----> Could not resolve all Firebase dependencies: Disabled"});
    std::vector<std::string> names;
    const nlohmann::json dump = game.Dump();
    for (const auto& event : dump["events"])
        names.push_back(event["name"]);
    // The tracker hands its events to the service without passing through the facade, so its
    // game_start arrives although the facade's opening events do not.
    EXPECT_EQ(names, std::vector<std::string>{"game_start"}) << "the tracker still reports";
    // Applying the remote configuration writes this key, even from defaults, so its absence shows
    // that the step was skipped.
    EXPECT_FALSE(dump["prefs"].contains("BALL_SHOOT_SPEED")) << "no remote configuration ran";
    EXPECT_FALSE(AnalyticController::Initialized);
}

TEST(AnalyticsSession, TheStartUpRunsOnceAcrossTheSplashAndTheGameScene) {
    testing_support::GameSession::Options options;
    options.scene = "Splash";
    options.startGame = false;
    testing_support::GameSession game(options);
    // The script has one command per line; the last frames give the scene change time to finish
    // before the dump.
    game.Run("wait 2\nad close\nframes 3");  // the splash's app-open ad, closed
    const nlohmann::json dump = game.Dump();
    // Asserted first, since the counts below say nothing about the second scene unless it was
    // reached.
    ASSERT_EQ(dump["scene"], "Game");
    int appOpens = 0;
    for (const auto& event : dump["events"])
        appOpens += event["name"] == "event_app_open" ? 1 : 0;
    EXPECT_EQ(appOpens, 1);
    EXPECT_EQ(dump["notifications"].size(), 1u);
    // The start-up node outlives the scene change, so a second one built by the game scene would
    // appear next to it among the roots.
    int startups = 0;
    for (const engine::Node* root : game.Scene().Roots())
        startups += root->Name() == "BackendStartup" ? 1 : 0;
    EXPECT_EQ(startups, 1) << "the splash's start-up came along and no second one was built";
}
