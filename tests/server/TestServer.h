#pragma once

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "ManualClock.h"
#include "TempDir.h"
#include "server/HttpRoutes.h"
#include "server/HttpServer.h"
#include "server/LeaderboardService.h"
#include "server/LineLog.h"
#include "server/PeriodClock.h"
#include "server/RankStore.h"

namespace server::test {

// The whole server on a loopback port, over a SQLite store in a temporary folder unless the test
// brings its own store, with a manual clock and the log kept in memory.
class TestServer {
  public:
    struct Options {
        std::string zone = "UTC";
        double rateLimit = 0;
        std::int64_t startSeconds = 1716199200;  // Monday 2024-05-20 10:00 UTC
        RankStore* store = nullptr;
    };

    explicit TestServer(Options options);
    TestServer() : TestServer(Options{}) {}
    ~TestServer();

    // A client that sends paths and bodies exactly as given, already encoded.
    httplib::Client Client() const;
    httplib::Result Get(const std::string& endpoint, const std::string& query) const;
    httplib::Result Post(const std::string& endpoint, const std::string& body) const;
    // The DATA of a get_top answer for the device.
    nlohmann::json Board(const std::string& deviceId) const;

    ManualClock& Clock() { return clock_; }
    int Port() const { return port_; }
    // Stops the server, then returns everything it logged.
    std::string StopAndReadLog();
    void Stop();

  private:
    TempDir dir_;
    ManualClock clock_;
    std::unique_ptr<RankStore> ownStore_;
    PeriodClock periods_;
    std::ostringstream logText_;
    LineLog log_{logText_};
    LeaderboardService service_;
    HttpRoutes routes_;
    HttpServer http_;
    int port_ = 0;
    std::thread runner_;
};

}  // namespace server::test
