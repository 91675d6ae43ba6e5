/*
 * Starts the server as a child process and learns its address from what it writes to its error
 * output. That output goes to a file in the temporary folder, which the constructor and LogShows
 * read again and again until the wanted text appears or the tries run out.
 */
#include "LeaderboardProcess.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace leaderboard_test {

namespace {

constexpr const char* PROGRAM = PLINDO_SERVER;
constexpr int START_ATTEMPTS = 1000;
constexpr auto START_STEP = std::chrono::milliseconds(10);
constexpr int LOG_ATTEMPTS = 500;

}  // namespace

LeaderboardProcess::LeaderboardProcess(const std::vector<std::string>& options) {
    std::vector<std::string> command{
        PROGRAM,        "--listen", "127.0.0.1:0", "--store", "sqlite:" + dir_.Str() + "/lb.sqlite",
        "--rate-limit", "0"};
    command.insert(command.end(), options.begin(), options.end());
    process_ = std::make_unique<server::test::ChildProcess>(command, dir_.Str() + "/stderr.txt");
    // Port 0 leaves the choice to the system, so the address comes from the start-up line:
    // "... listening on http://127.0.0.1:PORT/id/ (store ...".
    static constexpr std::string_view MARK = "listening on ";
    // Gives up after about ten seconds, or at once when the process ends, and then baseUrl_ stays
    // empty.
    for (int i = 0; i < START_ATTEMPTS && process_->Running(); ++i) {
        const std::string text = Errors();
        if (const auto at = text.find(MARK); at != std::string::npos) {
            const auto start = at + MARK.size();
            baseUrl_ = text.substr(start, text.find(' ', start) - start);
            return;
        }
        std::this_thread::sleep_for(START_STEP);
    }
}

std::string LeaderboardProcess::Errors() const {
    std::ifstream file(dir_.Str() + "/stderr.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool LeaderboardProcess::LogShows(std::string_view text) const {
    for (int i = 0; i < LOG_ATTEMPTS; ++i) {
        if (Errors().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(START_STEP);
    }
    return false;
}

}  // namespace leaderboard_test
