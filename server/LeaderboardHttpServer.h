#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

#include "server/LeaderboardService.h"
#include "server/LineLog.h"

namespace server {

// Serves a LeaderboardService over HTTP with cpp-httplib's thread pool and logs one line per
// request: method, path (never the query, which holds the device id), status and time.
class LeaderboardHttpServer {
  public:
    struct Settings {
        // Each kept-alive connection holds a thread, so this bounds the connections served at once.
        std::size_t threads = 64;
        std::size_t maxBodyBytes = 4096;
    };

    LeaderboardHttpServer(LeaderboardService& service, LineLog& log, Settings settings);
    ~LeaderboardHttpServer();

    // Binds the listening socket (port 0: any free port) and returns the port; throws
    // std::runtime_error saying why when the address cannot be had.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns once the requests in flight are answered.
    void Run();
    // Safe from any thread, also before Run has begun listening.
    void Stop();

  private:
    class Http;

    void Configure();
    void Respond(const httplib::Request& request, httplib::Response& response);
    static std::string LogLine(const std::string& method, const std::string& path, int status,
                               double milliseconds);

    LeaderboardService& service_;
    LineLog& log_;
    Settings settings_;
    std::unique_ptr<Http> http_;
    std::mutex mutex_;
    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace server
