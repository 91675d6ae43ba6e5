#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <optional>
#include <unordered_map>

#include "server/HttpSettings.h"
#include "server/LineLog.h"

namespace server {

class HttpConnection;
class HttpRoutes;

// One event loop of the HTTP server and the connections it owns. Everything but Stop runs on
// the loop's own thread, so connections need no locks.
class HttpLoop {
  public:
    HttpLoop(const HttpRoutes& routes, LineLog& log, const HttpSettings& settings,
             std::atomic<std::size_t>& openConnections);
    ~HttpLoop();

    boost::asio::io_context& Context() { return context_; }
    const HttpRoutes& Routes() const { return routes_; }
    // Adds a line to the log. Lines are written together once the loop has run what is ready,
    // one write for many requests.
    void Log(std::string line);
    const HttpSettings& Settings() const { return settings_; }
    bool Stopping() const { return stopping_; }

    // Takes a socket accepted for this loop; on the loop.
    void Adopt(boost::asio::ip::tcp::socket socket);
    // A connection that has closed; on the loop.
    void Forget(HttpConnection& connection);

    // Serves until Stop, then until the last connection has closed.
    void Run();
    // From any thread: idle connections close now, busy ones after their answer.
    void Stop();

    // The loop whose thread this is, or nullptr off the loops.
    static HttpLoop* Current();
    // What owner keeps per loop (its connections to a store, say), made on first use and
    // dropped once the loop has stopped and its last connection closed. The owner outlives the
    // loop's run. On the loop.
    template <typename Local, typename Make>
    Local& Keep(const void* owner, Make make) {
        std::shared_ptr<void>& local = locals_[owner];
        if (!local)
            local = make();
        return *static_cast<Local*>(local.get());
    }

  private:
    void DropLocalsOnceIdle();

    boost::asio::io_context context_{1};
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    const HttpRoutes& routes_;
    LineLog& log_;
    const HttpSettings& settings_;
    std::atomic<std::size_t>& openConnections_;
    std::unordered_map<HttpConnection*, std::shared_ptr<HttpConnection>> connections_;
    bool stopping_ = false;
    std::string pendingLog_;
    std::unordered_map<const void*, std::shared_ptr<void>> locals_;
};

}  // namespace server
