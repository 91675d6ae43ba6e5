// plindo-server as an operator runs it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "LoopbackPort.h"
#include "TempDir.h"

namespace server::test {
namespace {

// A file that can't be opened gives an empty string, so a check on its text fails with a readable
// message.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Program : public testing::Test {
  protected:
    TempDir dir;
    // Built from dir, which must therefore stay declared above it: members are initialised in the
    // order of declaration.
    std::string errors = dir.Path() + "/stderr.txt";

    // Runs the server with these arguments and returns its exit status. The vector is a copy, so
    // putting the program's path in front doesn't touch the caller's.
    int RunToEnd(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), PLINDO_SERVER);
        ChildProcess process(arguments, errors);
        return process.Wait(10000);
    }

    // A get_top without parameters must be refused with 400, so that status proves the server is
    // handling requests, with no device id needed.
    static bool Answers(int port) {
        httplib::Client client("127.0.0.1", port);
        auto result = client.Get("/id/leaderboard/get_top");
        return result && result->status == 400;
    }

    static bool WaitUntilAnswering(int port, ChildProcess& process) {
        // Tries for at least five seconds, but gives up as soon as the process has ended, so a
        // failed start is reported quickly.
        for (int i = 0; i < 500 && process.Running(); ++i) {
            if (Answers(port))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(Program, ExitsWithStatus2AndOneLineForABadCommandLine) {
    EXPECT_EQ(RunToEnd({"--top-size", "zero"}), 2);
    std::string text = ReadFile(errors);
    EXPECT_EQ(text,
              "plindo-server: bad --top-size 'zero' (a whole number from 1 to 1000); "
              "see --help\n");
}

TEST_F(Program, StopsCleanlyOnSigtermAndSigint) {
    // The second round opens the store file the first one left behind, so a stop must also leave
    // it fit for use.
    for (int signal : {SIGTERM, SIGINT}) {
        int port = LoopbackPort::Free();
        ChildProcess process({PLINDO_SERVER, "--listen", "127.0.0.1:" + std::to_string(port),
                              "--store", "sqlite:" + dir.Path() + "/lb.sqlite"},
                             errors);
        ASSERT_TRUE(WaitUntilAnswering(port, process)) << ReadFile(errors);
        process.Signal(signal);
        EXPECT_EQ(process.Wait(10000), 0) << ReadFile(errors);
        EXPECT_NE(ReadFile(errors).find("plindo-server: stopped\n"), std::string::npos);
    }
}

TEST_F(Program, FailsClearlyWhenThePortIsTakenOrTheStoreCannotBeOpened) {
    int port = LoopbackPort::Free();
    std::string listen = "127.0.0.1:" + std::to_string(port);
    // Writes its errors to a file of its own, so that what is read from errors below comes from
    // the later runs.
    ChildProcess first(
        {PLINDO_SERVER, "--listen", listen, "--store", "sqlite:" + dir.Path() + "/lb.sqlite"},
        dir.Path() + "/first.txt");
    ASSERT_TRUE(WaitUntilAnswering(port, first));

    // Uses another store file, which leaves the shared port as the one thing in conflict.
    EXPECT_EQ(RunToEnd({"--listen", listen, "--store", "sqlite:" + dir.Path() + "/other.sqlite"}),
              1);
    EXPECT_NE(ReadFile(errors).find("cannot listen on " + listen + ": Address already in use"),
              std::string::npos)
        << ReadFile(errors);

    EXPECT_EQ(RunToEnd({"--store", "sqlite:" + dir.Path() + "/no/such/dir/lb.sqlite"}), 1);
    EXPECT_NE(ReadFile(errors).find("cannot open SQLite store"), std::string::npos);
    EXPECT_EQ(RunToEnd({"--store", "redis://127.0.0.1:1"}), 1);
    // The address was given without a database number, and the message names the one in effect, 0.
    EXPECT_NE(ReadFile(errors).find("cannot connect to redis://127.0.0.1:1/0"), std::string::npos);
}

TEST_F(Program, PrintsHelpAndVersion) {
    EXPECT_EQ(RunToEnd({"--version"}), 0);
    EXPECT_EQ(RunToEnd({"--help"}), 0);
}

TEST_F(Program, PrintsTheAnalyticsReportOfADayAndRefusesADayThatIsNoDate) {
    const std::string store = "sqlite:" + dir.Path() + "/backend.sqlite";
    // The day has the right shape but February has no 30th, so a check of the format alone would
    // let it through.
    EXPECT_EQ(RunToEnd({"--store", store, "--analytics-report", "2026-02-30"}), 2);
    EXPECT_NE(ReadFile(errors).find("--analytics-report needs a day YYYY-MM-DD"),
              std::string::npos);
    const std::string out = dir.Path() + "/report.txt";
    std::vector<std::string> command{PLINDO_SERVER, "--store", store, "--analytics-report",
                                     "2026-12-24"};
    // Standard output goes to the file through a shell, as an operator would redirect it.
    std::string line;
    // Single quotes keep the shell from interpreting the words, as long as none of them contains a
    // single quote itself.
    for (const auto& word : command)
        line += "'" + word + "' ";
    ChildProcess shell({"/bin/sh", "-c", line + "> '" + out + "'"}, errors);
    EXPECT_EQ(shell.Wait(10000), 0);
    // A store without events is no error: the report has zero totals and a table with nothing
    // below its heading.
    EXPECT_EQ(ReadFile(out),
              "Analytics of 2026-12-24 (the devices' local time): 0 devices, 0 events\n"
              "event     count\n");
}

}  // namespace
}  // namespace server::test
