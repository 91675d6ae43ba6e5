#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace leaderboard_test {

// The real plindo-server as a child process: a port the system picks on 127.0.0.1, a
// fresh SQLite store in a temporary folder, no write rate limit, and any further options.
class LeaderboardProcess {
  public:
    explicit LeaderboardProcess(const std::vector<std::string>& options = {});
    // The game's HOST for this server, e.g. "http://127.0.0.1:40123/id/"; empty when the server
    // never said it was listening (Errors() tells why).
    const std::string& BaseUrl() const { return baseUrl_; }
    std::string Errors() const;
    // Whether the server's log holds `text` within a few seconds: a request's line is written
    // just after its answer goes out, so a client may read the answer before the line is there.
    bool LogShows(std::string_view text) const;
    // The server's temporary folder, for files its options name.
    std::string Folder() const { return dir_.Str(); }

  private:
    testing_support::TempDir dir_;
    std::unique_ptr<server::test::ChildProcess> process_;
    std::string baseUrl_;
};

}  // namespace leaderboard_test
