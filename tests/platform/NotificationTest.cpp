/*
 * Checks the daily reminder from the choice of its time to its delivery, along with the parser for
 * server-sent events. NotificationManager works out the next nine o'clock and hands the
 * notification to whichever scheduler it is given: one keeps a JSON file, the other writes systemd
 * user units. Files go to temporary directories. The desktop tests also redirect environment
 * variables, which stay changed for the rest of the process, so each sets the ones it needs before
 * it creates its scheduler.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/DesktopNotificationScheduler.h"
#include "platform/FolderNotificationScheduler.h"
#include "platform/NotificationManager.h"
#include "platform/ServerSentEventStream.h"
#include "support/GameSession.h"
#include "support/HeadlessRuntime.h"
#include "support/TempDir.h"

using TROX::NotificationManager;

namespace {

// Gives seconds; callers that need nanoseconds multiply. The result is dereferenced unchecked, so
// the text must be a valid date and time.
std::int64_t At(const char* localTime) {
    return *engine::Clock::ParseLocalDateTime(localTime);
}

}  // namespace

TEST(DailyReminder, FiresAtTheNextNineOClockTodayUntilItHasPassed) {
    constexpr std::int64_t NS = 1'000'000'000;
    struct Case {
        std::int64_t nowNs;
        const char* fire;
    };
    // Nine o'clock sharp still counts as today, but a single millisecond later (1'000'000 ns)
    // means tomorrow, so the part below a second must not be cut off before comparing. The last
    // two cases step over a year's end, one of them from a time before 1970, where the count is
    // negative.
    const Case cases[] = {
        {At("2026-12-24 08:59:59") * NS, "2026-12-24 09:00:00"},
        {At("2026-12-24 09:00:00") * NS, "2026-12-24 09:00:00"},
        {At("2026-12-24 09:00:00") * NS + 1'000'000, "2026-12-25 09:00:00"},
        {At("2026-12-24 09:00:01") * NS, "2026-12-25 09:00:00"},
        {At("2026-12-31 23:59:59") * NS, "2027-01-01 09:00:00"},
        {At("1969-12-31 10:00:00") * NS, "1970-01-01 09:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Clock::FormatLocalDateTime(NotificationManager::NextFireTime(c.nowNs)),
                  c.fire)
            << c.nowNs;
    }
}

TEST(DailyReminder, EveryStartReplacesTheScheduleSoThereIsOnlyOne) {
    testing_support::TempDir dir;
    testing_support::GameSession::Options options;
    options.dataDir = dir.Str();
    options.clock = "2026-12-24 09:00:01";
    // The three sessions share one data directory, so each start finds what the one before it
    // scheduled. If a start added instead of replacing, the second would already show two entries.
    for (int start = 0; start < 3; ++start) {
        testing_support::GameSession game(options);
        game.Frames(2);
        const nlohmann::json notifications = game.Dump()["notifications"];
        ASSERT_EQ(notifications.size(), 1u) << "start " << start;
        // The clock stands one second past nine, so the first reminder falls on the next day;
        // 86400 seconds then repeat it daily.
        EXPECT_EQ(notifications[0],
                  (nlohmann::json{{"channel", "daily_channel"},
                                  {"title", "Plindo"},
                                  {"text",
                                   "The eggs are back! Come and beat your best score "
                                   "today."},
                                  {"firstFire", "2026-12-25 09:00:00"},
                                  {"repeatSeconds", 86400}}));
    }
}

// systemd expands % and $ in a command line, so each is doubled to stay literal. Quotes and
// backslashes get a backslash, and the whole is put in quotes to remain one argument.
TEST(DailyReminder, TheDesktopTimerKeepsTitlesWithQuotesPercentsAndDollarsAsTheyAre) {
    EXPECT_EQ(TROX::DesktopNotificationScheduler::QuoteForUnit(R"(50% "off" $HOME \o/)"),
              R"("50%% \"off\" $$HOME \\o/")");
}

TEST(DailyReminder, WithNoUserServiceManagerNothingIsWrittenAndTheLogSaysSoOnce) {
    testing_support::TempDir dir;
    const std::string config = dir.Str() + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Points to a directory that does not exist, so no service manager can be found there, even on
    // a machine that runs one.
    setenv("XDG_RUNTIME_DIR", (dir.Str() + "/no-runtime").c_str(), 1);
    engine::Log log;
    std::vector<std::string> lines;
    log.AddListener(
        [&lines](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    TROX::DesktopNotificationScheduler scheduler(log);
    NotificationManager manager;
    manager.scheduler = &scheduler;
    testing_support::HeadlessRuntime rt;  // the manager reads the device's clock
    manager.ScheduleDailyNotification();
    // The second call is what tests "once": it must fail as quietly as the first was loud, leaving
    // a single line in the log.
    manager.ScheduleDailyNotification();
    EXPECT_FALSE(std::filesystem::exists(config + "/systemd/user/plindo-daily_channel.timer"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no user service manager"), std::string::npos);
}

TEST(FolderNotificationScheduler, AnUnreadableFileCountsAsAnEmptyService) {
    testing_support::TempDir dir;
    const std::string path = dir.Str() + "/notifications.json";
    // Valid JSON with unusable entries: a number where the channel's text belongs, then a string
    // where an object belongs. The temporary stream closes at the end of the statement, so the
    // file is complete before the scheduler reads it.
    std::ofstream(path) << R"({"scheduled": [{"channel": 5}, "x"]})";
    engine::Log log;
    TROX::FolderNotificationScheduler scheduler(path, log);
    EXPECT_TRUE(scheduler.ScheduledNotifications().empty());
    // Sending still works after the bad file, and the count of 1 shows that neither bad entry came
    // back.
    scheduler.Send({"t", "x", "s", "l", 10, 86400}, "c");
    EXPECT_EQ(scheduler.ScheduledNotifications().size(), 1u);
}

TEST(ServerSentEventStream, ReadsEventsSplitAnywhereAndSkipsComments) {
    std::vector<std::pair<std::string, std::string>> seen;
    TROX::ServerSentEventStream stream([&seen](const std::string& event, const std::string& data) {
        seen.push_back({event, data});
    });
    // Mixes \n and \r\n line ends. The line starting with a colon is a comment, an event without a
    // name is called "message", and two data lines are joined by a newline. The last block has an
    // id but no data, so it produces no event.
    const std::string bytes =
        ": connected\n\ndata: {\"a\":1}\r\n\nevent: ping\ndata: x\ndata: y\n\nid: 3\n\n";
    // One byte at a time is the hardest split: every line end, including the \r\n pair, falls
    // between two calls.
    for (char c : bytes)
        stream.Feed(std::string_view(&c, 1));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"message", "{\"a\":1}"},
                                                                      {"ping", "x\ny"}}));
}

TEST(DailyReminder, OnTheDesktopItIsOneUserTimerRewrittenAtEveryStart) {
    testing_support::TempDir dir;
    const std::string config = dir.Str() + "/config", runtimeDir = dir.Str() + "/run";
    const std::string bin = dir.Str() + "/bin", calls = dir.Str() + "/calls.txt";
    std::filesystem::create_directories(runtimeDir + "/systemd");
    std::ofstream(runtimeDir + "/systemd/private");  // the manager's socket, as far as we look
    // The script appends, so the calls of both starts collect in one file and can be counted
    // together.
    std::filesystem::create_directories(bin);
    // A stand-in for systemctl that writes down what it was asked.
    std::ofstream(bin + "/systemctl") << "#!/bin/sh\necho \"$@\" >> " << calls << "\n";
    std::filesystem::permissions(bin + "/systemctl", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);

    testing_support::HeadlessRuntime rt;
    rt.Runtime().GetClock().SetLocalWallSeconds(At("2026-12-24 08:59:59"));
    // Each round stands for one start of the game, with a new scheduler and manager. The titles
    // differ so that the files can show which start wrote them last.
    for (const char* title : {"First", R"(50% "off")"}) {
        TROX::DesktopNotificationScheduler scheduler(rt.Runtime().GetLog());
        NotificationManager manager;
        manager.scheduler = &scheduler;
        manager.title = title;
        manager.message = "Come back";
        manager.ScheduleDailyNotification();
        EXPECT_EQ(scheduler.ScheduledNotifications().size(), 1u);
    }
    const std::string units = config + "/systemd/user/";
    std::ifstream timerFile(units + "plindo-daily_channel.timer");
    std::stringstream timer;
    timer << timerFile.rdbuf();
    EXPECT_NE(timer.str().find("OnCalendar=*-*-* 09:00:00\n"), std::string::npos) << timer.str();
    std::ifstream serviceFile(units + "plindo-daily_channel.service");
    std::stringstream service;
    service << serviceFile.rdbuf();
    // The second title, in its escaped form, proves that the later start replaced the service
    // file.
    EXPECT_NE(service.str().find(R"(-- "50%% \"off\"" "Come back")"), std::string::npos)
        << service.str();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(units),
                            std::filesystem::directory_iterator()),
              2)
        << "one timer and its service, whatever the number of starts";
    // Each start reloads the manager, enables the timer and restarts it, detached from the game.
    std::string asked;
    // Counts by searching again from one past each match, until nothing more is found.
    auto restarts = [&asked] {
        std::size_t count = 0;
        for (auto at = asked.find("restart"); at != std::string::npos;
             at = asked.find("restart", at + 1))
            ++count;
        return count;
    };
    // The commands run detached, so their output may come late. The loop rereads the whole file
    // every 10 ms, for about 3 s at most; until the file exists the text is empty and the count is
    // 0.
    for (int i = 0; i < 300 && restarts() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(calls);
        std::stringstream text;
        text << file.rdbuf();
        asked = text.str();
    }
    // Checked again after the loop, because the loop also ends when time runs out.
    EXPECT_EQ(restarts(), 2u) << asked;
    EXPECT_NE(asked.find("--user enable plindo-daily_channel.timer"), std::string::npos) << asked;
}
