/*
 * Runs a set of event loops fed by one acceptor, all sharing the connection count
 * openConnections_.
 */
#include "server/HttpServer.h"

#include <boost/asio/post.hpp>
#include <thread>

#include "server/HttpAcceptor.h"
#include "server/HttpLoop.h"

namespace server {

HttpServer::HttpServer(const HttpRoutes& routes, LineLog& log, HttpSettings settings)
    : settings_(settings) {
    std::vector<HttpLoop*> loops;
    // A setting of 0 still makes one loop, as Run and Stop use front().
    for (std::size_t i = 0; i < std::max<std::size_t>(1, settings_.loops); ++i) {
        loops_.push_back(std::make_unique<HttpLoop>(routes, log, settings_, openConnections_));
        loops.push_back(loops_.back().get());
    }
    acceptor_ = std::make_unique<HttpAcceptor>(loops, settings_.maxConnections, openConnections_);
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
    return acceptor_->Bind(host, port);
}

void HttpServer::Run() {
    acceptor_->Start();
    std::vector<std::thread> threads;
    // The calling thread runs the first loop itself, so 4 loops start 3 threads.
    for (std::size_t i = 1; i < loops_.size(); ++i)
        threads.emplace_back([loop = loops_[i].get()] { loop->Run(); });
    loops_.front()->Run();
    for (std::thread& thread : threads)
        thread.join();
}

void HttpServer::Stop() {
    // Posted so that the acceptor closes on the first loop rather than on the caller's thread, and
    // queued before that loop is told to stop.
    boost::asio::post(loops_.front()->Context(), [this] { acceptor_->Close(); });
    for (const auto& loop : loops_)
        loop->Stop();
}

}  // namespace server
