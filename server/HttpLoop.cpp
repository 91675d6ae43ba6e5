/*
 * Runs one io_context on the thread that calls Run and holds the connections served there. Adopt
 * puts a connection in the map; Forget takes it out and gives back its place in the shared count.
 * Stop posts its work onto the loop, and with the work guard gone, run returns once no operation
 * is left.
 */
#include "server/HttpLoop.h"

#include <boost/asio/post.hpp>

#include "server/HttpConnection.h"

namespace server {

namespace {

thread_local HttpLoop* current = nullptr;

}  // namespace

HttpLoop::HttpLoop(const HttpRoutes& routes, LineLog& log, const HttpSettings& settings,
                   std::atomic<std::size_t>& openConnections)
    : work_(boost::asio::make_work_guard(context_)),
      routes_(routes),
      log_(log),
      settings_(settings),
      openConnections_(openConnections) {}

HttpLoop::~HttpLoop() = default;

void HttpLoop::Adopt(boost::asio::ip::tcp::socket socket) {
    // The acceptor has already counted this socket; it closes when the parameter is destroyed.
    if (stopping_) {
        --openConnections_;
        return;
    }
    auto connection = std::make_shared<HttpConnection>(std::move(socket), *this);
    connections_.emplace(connection.get(), connection);
    connection->Start();
}

void HttpLoop::Forget(HttpConnection& connection) {
    if (connections_.erase(&connection) > 0)
        --openConnections_;
    DropLocalsOnceIdle();
}

HttpLoop* HttpLoop::Current() {
    return current;
}

void HttpLoop::DropLocalsOnceIdle() {
    if (!stopping_ || !connections_.empty())
        return;
    // What they hold (a store's sockets, say) keeps the loop running; dropping them may answer
    // requests still waiting, which comes back here.
    auto locals = std::move(locals_);
    // Emptied before anything is destroyed, so the call that comes back finds nothing to drop
    // twice.
    locals_.clear();
    locals.clear();
}

void HttpLoop::Log(std::string line) {
    // Only the first line posts the write; lines logged before it runs join it, parted by line
    // breaks.
    bool first = pendingLog_.empty();
    if (!first)
        pendingLog_ += '\n';
    pendingLog_ += line;
    if (first) {
        boost::asio::post(context_, [this] {
            log_.Write(pendingLog_);
            pendingLog_.clear();
        });
    }
}

void HttpLoop::Run() {
    current = this;
    context_.run();
    current = nullptr;
}

void HttpLoop::Stop() {
    boost::asio::post(context_, [this] {
        if (stopping_)
            return;
        stopping_ = true;
        // Stopping a connection may close it, which erases it from the map.
        std::vector<std::shared_ptr<HttpConnection>> open;
        for (const auto& [key, connection] : connections_)
            open.push_back(connection);
        for (const auto& connection : open)
            connection->Stop();
        work_.reset();
        DropLocalsOnceIdle();
    });
}

}  // namespace server
