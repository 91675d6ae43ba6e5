#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace leaderboard_test {

// The real plindo-server as a child process: a port the system picks on 127.0.0.1, a
// fresh SQLite store in a temporary folder, no write rate limit.
class LeaderboardProcess {
  public:
    LeaderboardProcess();
    // The game's HOST for this server, e.g. "http://127.0.0.1:40123/id/"; empty when the server
    // never said it was listening (Errors() tells why).
    const std::string& BaseUrl() const { return baseUrl_; }
    std::string Errors() const;

  private:
    testing_support::TempDir dir_;
    std::unique_ptr<server::test::ChildProcess> process_;
    std::string baseUrl_;
};

}  // namespace leaderboard_test
