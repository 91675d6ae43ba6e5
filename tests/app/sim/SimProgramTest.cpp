// plindo-sim as a program: its command line, exit status, errors and replay.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "support/ClosedHost.h"
#include "support/TempDir.h"

namespace {

// The status stays -1 unless the program exits normally, and -1 matches neither of the statuses
// the tests expect, 0 and 2.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs plindo-sim with the script on standard input, with no leaderboard to talk to.
Outcome RunSim(const std::string& args, const std::string& script) {
    testing_support::TempDir io;
    const std::string in = io.Str() + "/in", out = io.Str() + "/out", err = io.Str() + "/err";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the shell opens it for reading.
    std::ofstream(in) << script;
    // The arguments are pasted into a shell command as they are, so a value with a space has to
    // arrive already quoted, as the --clock value in the first test does.
    const std::string command = std::string(PLINDO_SIM) + " --set " +
                                testing_support::CLOSED_HOST_SETTING + " " + args + " <" + in +
                                " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    Outcome outcome;
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream o, e;
    // For an empty file this inserts nothing and sets the fail bit on the string stream, but str()
    // still returns an empty string, which is the result wanted.
    o << std::ifstream(out).rdbuf();
    e << std::ifstream(err).rdbuf();
    outcome.out = o.str();
    outcome.err = e.str();
    return outcome;
}

// Reads one JSON document per line. The parser throws on a line that is not JSON, so stray text on
// standard output fails the calling test instead of being skipped.
std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

}  // namespace

TEST(SimProgram, TheSameSeedClockAndScriptGiveByteIdenticalOutput) {
    const std::string script = "frames 1\ndump\nwait 2\nclock +60\ndump\n";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Each run gets a fresh data directory, so nothing the first run stored can change what
        // the second one prints.
        testing_support::TempDir data;
        const Outcome o = RunSim(
            "--data-dir " + data.Str() + " --seed 42 --clock \"2026-12-23 10:00:00\" --scene Game",
            script);
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(Dumps(o.out).size(), 2u);
        if (run == 0)
            first = o.out;
        else
            EXPECT_EQ(o.out, first);
    }
    EXPECT_EQ(Dumps(first)[0]["seed"], 42);
}

TEST(SimProgram, ALineThatCannotRunStopsTheSessionThere) {
    testing_support::TempDir data;
    const Outcome o = RunSim("--data-dir " + data.Str() + " --seed 1",
                             "# a comment\n\ndump\nframes many\ndump\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Dumps(o.out).size(), 1u) << "nothing after the bad line runs";
    EXPECT_EQ(o.err.rfind("line 4: ", 0), 0u) << o.err;
}

TEST(SimProgram, EveryKindOfBadLineIsReported) {
    const char* bad[] = {"jump 3",
                         "frames -1",
                         "frames 2 0",
                         "wait",
                         "clock tomorrow",
                         "down 10",
                         "click Nope.OnClick",
                         "pref set K int x",
                         "pref drop K",
                         "app sleep",
                         "screenshot x.png",
                         "shoot left",
                         "bot -2",
                         "type hello",
                         "bot 3"};
    for (const char* line : bad) {
        testing_support::TempDir data;
        // The valid first line puts the bad one at number 2, so a message that gave the first line
        // by default would fail.
        const Outcome o = RunSim("--data-dir " + data.Str() + " --seed 1 --scene Game",
                                 std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(o.status, 2) << line;
        EXPECT_EQ(o.err.rfind("line 2: ", 0), 0u) << line << ": " << o.err;
    }
}

TEST(SimProgram, ABadCommandLineExitsWithStatusTwo) {
    // The last case leaves --data-dir without a value: the shell takes the redirections that
    // follow it for itself, so the program sees nothing after the option.
    for (const char* args : {"--seed x", "--clock 2026", "--screen big", "--scene Menu",
                             "--set NOEQUALS", "--frobnicate", "--data-dir"}) {
        const Outcome o = RunSim(args, "");
        EXPECT_EQ(o.status, 2) << args;
        // Errors in the arguments carry the program's name, as no script line is to blame for
        // them.
        EXPECT_EQ(o.err.rfind("plindo-sim: ", 0), 0u) << args << ": " << o.err;
    }
}

TEST(SimProgram, PrefLinesBeforeTheFirstFramePrepareTheStore) {
    testing_support::TempDir data;
    const Outcome o =
        RunSim("--data-dir " + data.Str() + " --seed 3 --scene Game",
               "pref set SOUND int 0\npref set GAME_DATA string {broken\n"
               "frames 1\ndump\npref del GAME_DATA\npref set LEVEL float 1.5\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto dumps = Dumps(o.out);
    EXPECT_TRUE(dumps[0]["sounds"].empty()) << "sound was switched off before the game read it";
    // The text is not valid JSON, yet the run goes on with status 0 and the store still holds it
    // unchanged.
    EXPECT_EQ(dumps[0]["prefs"]["GAME_DATA"], "{broken");
    EXPECT_FALSE(dumps[1]["prefs"].contains("GAME_DATA"));
    // 1.5 has an exact binary form, so it compares equal after passing through a float.
    EXPECT_EQ(dumps[1]["prefs"]["LEVEL"], 1.5);
}

TEST(SimProgram, AStoreValueThatIsNotUtf8IsDumpedEscaped) {
    testing_support::TempDir data;
    {
        // The block closes the store before sqlite opens the same file. The log is declared first
        // because the store is given a reference to it and must be destroyed before it.
        auto log = std::make_unique<engine::Log>();
        auto store = engine::PrefStore::Open(data.Str() + "/prefs.db", *log, 0);
        store->SetString("NICK_NAME", "Ca\xFF\xFEVoi \xC3\xA1");
        // The literal is split because a hex escape takes in all the hex digits after it, and D
        // and A would be read as part of \xC0.
        store->SetString(
            "GAME_\xC0"
            "DATA",
            "x");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.Str() + "/prefs.db").c_str(), &db), SQLITE_OK);
    // The blob is an opening brace, a zero byte, the byte FF and a closing brace.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('TOP', 2, X'7B00FF7D')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Outcome o = RunSim("--data-dir " + data.Str() + " --seed 3", "dump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const nlohmann::json prefs = Dumps(o.out).at(0)["prefs"];
    // C3 A1 is a valid UTF-8 pair, but it is escaped as well: one bad byte puts the whole value
    // into escaped form.
    EXPECT_EQ(prefs["NICK_NAME"], "Ca\\xFF\\xFEVoi \\xC3\\xA1");
    EXPECT_EQ(prefs["GAME_\\xC0DATA"], "x");
    // The length is given because a plain C string would end at the zero byte. The 7 characters
    // are the brace, the zero byte, the four of \xFF and the closing brace; the zero byte itself
    // is not escaped.
    EXPECT_EQ(prefs["TOP"], std::string("{\0\\xFF}", 7));
}

TEST(SimProgram, TheSplashLoadsTheGameSceneAfterFifteenSeconds) {
    testing_support::TempDir data;
    const Outcome o = RunSim("--data-dir " + data.Str() + " --seed 3 --set ADS=off",
                             "frames 1\ndump\nwait 15\ndump\nframes 2\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto dumps = Dumps(o.out);
    EXPECT_EQ(dumps[0]["scene"], "Splash");
    EXPECT_TRUE(dumps[0]["screen"].is_null());
    // After one frame and 15 seconds the splash is still the current scene; the change shows
    // within the two frames that follow.
    EXPECT_EQ(dumps[1]["scene"], "Splash");
    EXPECT_EQ(dumps[2]["scene"], "Game");
}

TEST(SimProgram, WithoutASeedTheClockGivesOneAndTheDumpTellsIt) {
    testing_support::TempDir data;
    const Outcome o = RunSim("--data-dir " + data.Str(), "dump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // The value depends on the clock, so only its type can be checked.
    EXPECT_TRUE(Dumps(o.out)[0]["seed"].is_number_unsigned());
}

TEST(SimProgram, AdLinesDriveTheSandboxAndBadOnesStopTheSession) {
    testing_support::TempDir data;
    const Outcome o = RunSim("--data-dir " + data.Str() + " --seed 3 --scene Game",
                             "ad fill rewarded off\nframes 3\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto dumps = Dumps(o.out);
    // The refusal is given before the first frame, so it is in force when loading begins. The
    // interstitial becoming ready shows that it holds for the named format only.
    EXPECT_NE(dumps[0]["ads"]["rewarded"], "ready") << "every load refused";
    EXPECT_EQ(dumps[0]["ads"]["interstitial"], "ready");

    for (const char* line : {"ad", "ad fill", "ad fill egg on", "ad fill banner maybe",
                             "ad fail banner", "ad close", "ad click now"}) {
        const Outcome bad = RunSim("--data-dir " + data.Str() + " --scene Game",
                                   std::string("frames 3\n") + line + "\ndump\n");
        EXPECT_EQ(bad.status, 2) << line;
        EXPECT_EQ(bad.err.rfind("line 2: ", 0), 0u) << bad.err;
        // Empty output shows that the dump after the bad line did not run.
        EXPECT_TRUE(bad.out.empty()) << line;
    }
    const Outcome off = RunSim("--data-dir " + data.Str() + " --set ADS=off", "frames 1\ndump\n");
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_TRUE(Dumps(off.out)[0]["ads"].is_null());
}
