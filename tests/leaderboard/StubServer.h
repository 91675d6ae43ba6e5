#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace leaderboard_test {

// A tiny HTTP server on a loopback port for the answers the real server never gives (errors
// of its own, slow or compressed answers). Every GET and POST goes to the one handler; the
// requests are kept as they arrived.
class StubServer {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Seen {
        std::string method;
        std::string target;
        httplib::Headers headers;
        std::string body;
    };

    explicit StubServer(Handler handler);
    ~StubServer();
    StubServer(const StubServer&) = delete;
    StubServer& operator=(const StubServer&) = delete;

    // As the game's HOST: "http://127.0.0.1:PORT/id/".
    std::string BaseUrl() const;
    std::vector<Seen> Requests() const;

  private:
    httplib::Server server_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    int port_ = -1;
    std::thread runner_;
};

}  // namespace leaderboard_test
