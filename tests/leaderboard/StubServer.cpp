/*
 * Runs an HTTP server on its own thread and records each request under a mutex before the test's
 * handler answers it.
 */
#include "StubServer.h"

#include <chrono>

namespace leaderboard_test {

StubServer::StubServer(Handler handler) {
    auto record = [this, handler = std::move(handler)](const httplib::Request& request,
                                                       httplib::Response& response) {
        {
            // Released before the handler runs, so Requests() can be read while a slow answer is
            // still pending.
            std::lock_guard lock(mutex_);
            seen_.push_back({request.method, request.target, request.headers, request.body});
        }
        handler(request, response);
    };
    server_.Get(".*", record);
    server_.Post(".*", record);
    // Bound before the thread starts, so BaseUrl() has the real port once the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    runner_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubServer::~StubServer() {
    server_.stop();
    runner_.join();
}

std::string StubServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/id/";
}

std::vector<StubServer::Seen> StubServer::Requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

}  // namespace leaderboard_test
