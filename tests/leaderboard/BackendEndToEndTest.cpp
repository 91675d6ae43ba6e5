/*
 * Runs game sessions against a real server process and checks what passes between them: remote
 * configuration, analytics events and push messages. A Backend owns the server and its
 * configuration file, and On() points a session at that server and at a data folder. Sessions
 * given the same folder act as successive runs of one installation, so values and queued events
 * stored by one are there for the next. Results are read from the game's dump, the server's
 * summary and log, or files in the data folder.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "LeaderboardProcess.h"
#include "analytics/AnalyticsEventQueue.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "screens/Toast.h"
#include "support/ClosedHost.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

constexpr const char* TOKEN = "operator-token-for-tests";

// The real plindo-server with a remote configuration file and an operator token.
struct Backend {
    // ConfigPath() also writes the file, so it exists by the time the server is started with its
    // path.
    Backend() : process({"--remote-config", ConfigPath(), "--push-token", TOKEN}) {
        EXPECT_FALSE(process.BaseUrl().empty()) << process.Errors();
    }
    // The file the server starts with: an empty configuration (configDir is made first).
    std::string ConfigPath() const {
        const std::string path = configDir.Str() + "/remote-config.json";
        std::ofstream(path) << "{}";
        return path;
    }
    void Configure(const json& values) {
        // Written aside and renamed, as an operator's editor does, so the server never reads half.
        const std::string path = configDir.Str() + "/remote-config.json";
        // The temporary stream is closed at the end of this statement, so the whole text is
        // written before the rename puts it in place.
        std::ofstream(path + ".new") << values.dump();
        std::rename((path + ".new").c_str(), path.c_str());
    }
    httplib::Client Client() const {
        const std::string& base = process.BaseUrl();
        return httplib::Client(base.substr(0, base.find('/', 7)));
    }
    json Summary(const std::string& day) const {
        auto answer = Client().Get("/id/analytics/summary?day=" + day);
        EXPECT_TRUE(answer);
        // A request that gets no answer is recorded as a failure and yields a null value instead
        // of dereferencing an empty result.
        return answer ? json::parse(answer->body) : json();
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // server starts and outlives it.
    testing_support::TempDir configDir;
    leaderboard_test::LeaderboardProcess process;
};

testing_support::GameSession::Options On(const Backend& backend, const std::string& dataDir) {
    testing_support::GameSession::Options options;
    options.host = backend.process.BaseUrl();
    options.dataDir = dataDir;
    options.startGame = false;
    return options;
}

}  // namespace

TEST(BackendEndToEnd, AnOperatorsConfigurationChangeIsAppliedByTheNextRun) {
    Backend backend;
    testing_support::TempDir data;
    backend.Configure({{"BALL_SHOOT_SPEED", 70}, {"ads_is_show_inter", "TRUE"}});
    {
        // Each session lives in its own block, so it has ended before the next one opens the same
        // data folder.
        testing_support::GameSession game(On(backend, data.Str()));
        game.Frames(10);
        const json prefs = game.Dump()["prefs"];
        EXPECT_EQ(prefs["BALL_SHOOT_SPEED"], 70);
        // "TRUE" leaves the flag at 0, while "True" in the next configuration gives 1, so the case
        // of the letters matters.
        EXPECT_EQ(prefs["SAVE_LOCAL_IS_SHOW_ADS_INTEREST"], 0);
    }
    // The speed is now a string instead of a number, and is still expected to arrive as the number
    // 123.
    backend.Configure({{"BALL_SHOOT_SPEED", "123"}, {"ads_is_show_inter", "True"}});
    {
        testing_support::GameSession game(On(backend, data.Str()));
        game.Frames(10);
        const json prefs = game.Dump()["prefs"];
        EXPECT_EQ(prefs["BALL_SHOOT_SPEED"], 123);
        EXPECT_EQ(prefs["SAVE_LOCAL_IS_SHOW_ADS_INTEREST"], 1);
    }
    {
        // Unchanged: the server answers 304 to the held ETag, and the held values apply.
        testing_support::GameSession game(On(backend, data.Str()));
        game.Frames(10);
        EXPECT_EQ(game.Dump()["prefs"]["BALL_SHOOT_SPEED"], 123);
        EXPECT_TRUE(backend.process.LogShows("GET /id/remote_config 304"))
            << backend.process.Errors();
    }
    // Offline now: the values fetched last are applied again.
    testing_support::GameSession::Options offline = On(backend, data.Str());
    // No server answers at this address, so the 123 below has to come from the data folder.
    offline.host = testing_support::CLOSED_HOST;
    testing_support::GameSession game(offline);
    game.Frames(10);
    EXPECT_EQ(game.Dump()["prefs"]["BALL_SHOOT_SPEED"], 123);
}

TEST(BackendEndToEnd, TheEventsOfAScriptedSessionAppearInTheServersSummary) {
    Backend backend;
    testing_support::TempDir data;
    testing_support::GameSession game(On(backend, data.Str()));
    // The wait after the click leaves time for the queued events to go out as a batch before the
    // dump is taken.
    game.Run("frames 5\nclick GameMenu.OnRateClick\nwait 6");
    const json backendRequests = game.Dump()["backend"];
    EXPECT_TRUE(std::any_of(backendRequests.begin(), backendRequests.end(), [](const json& r) {
        return r["url"].get<std::string>().ends_with("analytics/batch");
    }));
    EXPECT_EQ(backend.Summary("2026-12-23"), (json{{"day", "2026-12-23"},
                                                   {"devices", 1},
                                                   {"events",
                                                    {{"event_app_open", 1},
                                                     {"event_first_open", 1},
                                                     {"game_start", 1},
                                                     {"rate_button_click", 1}}}}));
}

TEST(BackendEndToEnd, ARunKilledWithEventsQueuedUploadsThemAtTheNextRun) {
    Backend backend;
    testing_support::TempDir data;
    {
        // The first run cannot reach the server, and is killed while it runs.
        const std::string script = data.Str() + "/long.txt";
        // The long wait keeps the run alive until the test kills it, so it does not end by itself
        // and go through a normal exit.
        std::ofstream(script) << "frames 30\nwait 100000000\n";
        server::test::ChildProcess run(
            {PLINDO_SIM, "--data-dir", data.Str(), "--scene", "Game", "--clock",
             "2026-12-22 10:00:00", "--set", testing_support::CLOSED_HOST_SETTING, script},
            data.Str() + "/sim-stderr.txt");
        // Killed once its start-up events are in the queue (read beside the running game).
        engine::Log log;
        std::size_t queued = 0;
        // Polls for up to about ten seconds, opening the queue only once its file exists. The
        // three events awaited are event_app_open, event_first_open and game_start.
        for (int i = 0; i < 1000 && queued < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::ifstream(data.Str() + "/analytics-queue.db"))
                queued =
                    TROX::AnalyticsEventQueue::Open(data.Str() + "/analytics-queue.db", 10000, log)
                        ->Size();
        }
        ASSERT_EQ(queued, 3u);
        ASSERT_TRUE(run.Running()) << "the first run must still be running when it is killed";
        // SIGKILL cannot be caught, so the run gets no chance to save anything on its way out;
        // whatever is uploaded later was already on disk.
        run.Signal(SIGKILL);
        run.Wait(5000);
    }
    // Nothing from the first run has reached the server yet, so the counts below come from the
    // second run's upload.
    EXPECT_EQ(backend.Summary("2026-12-22")["devices"], 0);
    testing_support::GameSession game(On(backend, data.Str()));
    game.Run("wait 6");
    // Events keep the day they were recorded on: those of the killed run count for the 22nd though
    // they are sent by a session on the 23rd.
    EXPECT_EQ(backend.Summary("2026-12-22")["events"],
              (json{{"event_app_open", 1}, {"event_first_open", 1}, {"game_start", 1}}));
    EXPECT_EQ(backend.Summary("2026-12-23")["events"],
              (json{{"event_app_open", 1}, {"game_start", 1}}))
        << "the second run is not a first open";
}

TEST(BackendEndToEnd, AnOperatorsPushMessageShowsAsAToastAndADesktopNotification) {
    Backend backend;
    testing_support::TempDir data;
    testing_support::GameSession game(On(backend, data.Str()));
    game.Frames(5);
    httplib::Client client = backend.Client();
    const json message{{"title", "Plindo"}, {"text", "Double score weekend!"}};
    // The same message without the operator's token is refused, so it cannot be the one that shows
    // up later.
    EXPECT_EQ(client.Post("/id/push/send", message.dump(), "application/json")->status, 401);
    httplib::Headers operatorHeaders{{"Authorization", std::string("Bearer ") + TOKEN}};
    int delivered = 0;
    // The message reaches nobody until the game's stream is open, so each try advances the game a
    // frame and sends it again. The loop stops at the first delivery, which leaves exactly one
    // message counted as delivered.
    for (int attempt = 0; attempt < 200 && delivered == 0; ++attempt) {
        game.Frames(1);
        auto answer =
            client.Post("/id/push/send", operatorHeaders, message.dump(), "application/json");
        ASSERT_TRUE(answer);
        delivered = json::parse(answer->body)["delivered"];
        if (delivered == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(delivered, 1) << "the game's stream never opened";
    bool shown = false;
    // Delivery is reported by the server, and the game may need more frames to receive the message
    // and open the toast.
    for (int frame = 0; frame < 200 && !shown; ++frame) {
        game.Frames(1);
        const json forms = game.Dump()["forms"];
        shown = std::find(forms.begin(), forms.end(), "Toast") != forms.end();
        if (!shown)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(shown) << "no toast";
    EXPECT_EQ(game.Game().toast->toastText->GetText(), "Double score weekend!");
    std::ifstream file(data.Str() + "/notifications.json");
    const json notifications = json::parse(file);
    EXPECT_EQ(notifications["shown"].back(),
              (json{{"title", "Plindo"}, {"text", "Double score weekend!"}}));
}
