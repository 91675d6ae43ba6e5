/*
 * Checks how a command line becomes a ServerOptions value: the defaults, each accepted spelling,
 * and the message thrown for bad input. Every case goes through the static Parse, which takes the
 * arguments without a program name, so no server, store or file is set up here.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "server/ServerOptions.h"

namespace server::test {
namespace {

TEST(ServerOptions, DefaultsServeThePlindoGameFromSqliteOnLoopback) {
    ServerOptions options = ServerOptions::Parse({});
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 8787);
    EXPECT_EQ(options.store.Text(), "sqlite:plindo-leaderboard.sqlite");
    EXPECT_EQ(options.basePath, "/id/");
    EXPECT_EQ(options.games, (std::set<std::string>{"PLINDO"}));
    EXPECT_EQ(options.topSize, 50u);
    EXPECT_EQ(options.zone.Name(), "UTC");
    EXPECT_EQ(options.rateLimit, 5);
    EXPECT_EQ(options.maxBodyBytes, 4096u);
}

TEST(ServerOptions, ReadsEveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value" in one call, so a parser that consumed one argument
    // too many or too few would shift the options after it.
    ServerOptions options = ServerOptions::Parse(
        {"--listen", "[::1]:9000", "--store=redis://cache.local:6380/2", "--base-path", "/lb/v1/",
         "--games=PLINDO,OTHER-2", "--top-size", "100", "--time-zone", "Asia/Ho_Chi_Minh",
         "--rate-limit=0", "--max-body", "2048", "--threads", "16"});
    // The brackets only separate the IPv6 address from the port and are not part of the host.
    EXPECT_EQ(options.host, "::1");
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.store.Text(), "redis://cache.local:6380/2");
    EXPECT_EQ(options.basePath, "/lb/v1/");
    EXPECT_EQ(options.games, (std::set<std::string>{"OTHER-2", "PLINDO"}));
    EXPECT_EQ(options.topSize, 100u);
    // The zone is checked by its effect: at this instant, 2024-05-20 10:00 UTC, Ho Chi Minh City
    // is seven hours ahead, 25200 seconds.
    EXPECT_EQ(options.zone.OffsetAt(1716199200), 7 * 3600);
    EXPECT_EQ(options.rateLimit, 0);
    EXPECT_EQ(options.maxBodyBytes, 2048u);
    EXPECT_EQ(options.threads, 16u);
    const ServerOptions backend =
        ServerOptions::Parse({"--remote-config", "/etc/plindo/rc.json", "--push-token=t0ken",
                              "--analytics-report", "2026-12-24"});
    EXPECT_EQ(backend.remoteConfig, "/etc/plindo/rc.json");
    EXPECT_EQ(backend.pushToken, "t0ken");
    EXPECT_EQ(backend.analyticsReport, "2026-12-24");
    // Either flag is accepted alone, with no other option needed.
    EXPECT_TRUE(ServerOptions::Parse({"--version"}).version);
    EXPECT_TRUE(ServerOptions::Parse({"--help"}).help);
}

TEST(ServerOptions, RefusesABadCommandLineNamingWhatIsWrong) {
    // Each row pairs arguments with a text the error must contain. Among the edges: 70000 is above
    // the highest port, 65535; "PLINDO," leaves an empty name after the comma; and braces are
    // refused in a game name, which the Redis keys wrap in braces of their own to pick the slot.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port", "80"}, "unknown option --port"},
        {{"extra"}, "unexpected argument extra"},
        {{"--listen"}, "--listen needs a value"},
        {{"--listen", "8787"}, "bad --listen"},
        {{"--listen", "127.0.0.1:70000"}, "bad --listen"},
        {{"--store", "postgres://db"}, "bad --store"},
        {{"--store", "sqlite:"}, "bad --store"},
        {{"--store", "redis://:6379"}, "bad --store"},
        {{"--store", "redis://host:port"}, "bad --store"},
        {{"--base-path", "id"}, "bad --base-path"},
        {{"--games", "PLINDO,"}, "bad --games"},
        {{"--games", "a{b}"}, "bad --games"},
        {{"--top-size", "0"}, "bad --top-size"},
        {{"--top-size", "-5"}, "bad --top-size"},
        {{"--time-zone", "Mars/Olympus"}, "bad --time-zone"},
        {{"--rate-limit", "fast"}, "bad --rate-limit"},
        {{"--threads", "0"}, "bad --threads"},
        {{"--push-token", ""}, "--push-token must not be empty"},
    };
    for (const auto& [arguments, message] : cases) {
        try {
            ServerOptions::Parse(arguments);
            // Reached only when Parse did not throw; front() needs every row to have at least one
            // argument.
            ADD_FAILURE() << arguments.front() << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            // The message has to stay on a single line.
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace server::test
