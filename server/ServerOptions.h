#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "server/StoreUrl.h"
#include "server/TimeZone.h"

namespace server {

// The command line of plindo-server.
class ServerOptions {
  public:
    std::string host = "127.0.0.1";
    int port = 8787;
    StoreUrl store = StoreUrl::Parse("sqlite:plindo-leaderboard.sqlite");
    std::string basePath = "/id/";
    std::set<std::string> games{"PLINDO"};
    std::size_t topSize = 50;
    TimeZone zone = TimeZone::Utc();
    double rateLimit = 5;
    std::size_t maxBodyBytes = 4096;
    std::size_t threads = 4;  // event loops
    std::size_t maxConnections = 16384;
    std::int64_t topCacheMilliseconds = 1000;
    std::string remoteConfig;     // empty: an empty configuration
    std::string pushToken;        // empty: PLINDO_PUSH_TOKEN, or sending is off
    std::string analyticsReport;  // a day: print its summary instead of serving
    bool help = false;
    bool version = false;

    // Throws std::invalid_argument with a one-line message naming the bad option.
    static ServerOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();

  private:
    void Set(const std::string& name, const std::string& value);
};

}  // namespace server
