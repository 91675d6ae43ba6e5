#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/HttpSettings.h"
#include "server/LineLog.h"

namespace server {

class HttpAcceptor;
class HttpLoop;
class HttpRoutes;

// The backend's event-driven HTTP/1.1 server (Boost.Beast's parser on Boost.Asio): one event
// loop per thread, each owning its connections, so no connection holds a thread while it
// idles. Serves the routes of an HttpRoutes table and logs one line per request: method, path
// (never the query), status and time.
class HttpServer {
  public:
    HttpServer(const HttpRoutes& routes, LineLog& log, HttpSettings settings);
    ~HttpServer();

    // Throws std::runtime_error saying why when the address cannot be had.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns once the requests in flight are answered.
    void Run();
    // Safe from any thread, also before Run.
    void Stop();

  private:
    HttpSettings settings_;
    std::atomic<std::size_t> openConnections_ = 0;
    std::vector<std::unique_ptr<HttpLoop>> loops_;
    std::unique_ptr<HttpAcceptor> acceptor_;
};

}  // namespace server
