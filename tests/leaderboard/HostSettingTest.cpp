// HOST in a whole game session: settings.conf, --set, and the dump's journal of requests.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "StubServer.h"
#include "app/SessionDump.h"
#include "app/SimHost.h"
#include "engine/Scene.h"
#include "leaderboard/APIConstant.h"
#include "leaderboard/APIInitialization.h"
#include "support/TempDir.h"

namespace leaderboard_test {
namespace {

using GAME::APIConstant;

// Builds session options by parsing a real argument list, so the tests go through the same parser
// as a command line. The extra arguments come after the fixed ones.
GAME::SessionOptions Options(const std::string& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"plindo-sim", "--data-dir", dataDir, "--seed",
                                     "1",          "--scene",    "Splash"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The pointers refer to the strings inside args, so they are taken only after the last
    // insertion; growing the vector later could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    std::string error;
    auto options = GAME::SessionOptions::Parse(int(argv.size()), argv.data(), false, error);
    EXPECT_TRUE(options) << error;
    // A refused command line is recorded as a failure above, and default options stand in so that
    // the caller need not handle an empty optional.
    return options.value_or(GAME::SessionOptions{});
}

void WriteSettings(const testing_support::TempDir& dir, const std::string& text) {
    std::ofstream(dir.Str() + "/settings.conf") << text;
}

TEST(HostSetting, ComesFromSettingsConfUnlessTheCommandLineSetsIt) {
    // The second case mixes in a comment, a blank line, spaces around the name and value, a
    // carriage return and a line without "=", and the bare address still has to come out. The
    // third sets HOST in both places, and the command line wins.
    const struct {
        const char* file;  // null: no settings.conf
        std::vector<std::string> commandLine;
        const char* host;
    } cases[] = {
        {nullptr, {}, "http://127.0.0.1:8787/id/"},
        {"# where the board lives\n\n  HOST = https://board.example/id/  \r\nnot a setting\n",
         {},
         "https://board.example/id/"},
        {"HOST=https://board.example/id/\n",
         {"--set", "HOST=http://10.0.0.2:8787/id/"},
         "http://10.0.0.2:8787/id/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        testing_support::TempDir data;
        if (c.file)
            WriteSettings(data, c.file);
        GAME::SimHost host(Options(data.Str(), c.commandLine));
        EXPECT_EQ(APIConstant::HOST(), c.host);
    }
}

TEST(HostSetting, TheDumpListsTheRequestsStartedSinceThePreviousDump) {
    // The answer's content does not matter here, as the test looks at the requests alone.
    StubServer stub([](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    testing_support::TempDir data;
    WriteSettings(data, "HOST=" + stub.BaseUrl() + "\n");
    GAME::SimHost host(Options(data.Str()));
    host.Frame(1.0f / 60);
    auto& api = *host.GetRuntime()
                     .ActiveScene()
                     ->CreateNode("API")
                     ->AddComponent<GAME::APIInitialization>();
    // No frame runs after these two calls and no callbacks are given: a request is listed once it
    // has started, whether or not it was answered.
    api.GetTop(GAME::RequestParams().Add("device_id", "D"), nullptr, nullptr);
    api.UpdateScore(GAME::RequestParams().Add("score", 7).Add("device_id", "D"), nullptr, nullptr);

    // Taking a dump empties the list, so the second one, taken straight after, holds an empty
    // array.
    const auto first = nlohmann::json::parse(GAME::SessionDump::Take(host.GetRuntime(), 1));
    const auto second = nlohmann::json::parse(GAME::SessionDump::Take(host.GetRuntime(), 1));
    const std::string base = stub.BaseUrl();
    // Parameters keep the order they were added in; a GET carries them in its URL and leaves the
    // body empty, while a POST carries them in the body.
    EXPECT_EQ(
        first["requests"],
        nlohmann::json::array(
            {{{"method", "GET"}, {"url", base + "leaderboard/get_top?device_id=D"}, {"body", ""}},
             {{"method", "POST"},
              {"url", base + "leaderboard/update_score"},
              {"body", "score=7&device_id=D"}}}));
    EXPECT_EQ(second["requests"], nlohmann::json::array());
}

}  // namespace
}  // namespace leaderboard_test
