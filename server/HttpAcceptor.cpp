/*
 * Opens the server's listening port and spreads accepted sockets over the event loops in turn.
 * Bind must come before Start, which posts Accept to the first loop; each finished accept or retry
 * then starts the next, so one is outstanding at a time. The acceptor, timer and turn index have
 * no lock, so Close must run on that loop too. The shared connection count is raised here, before
 * a socket is handed over, and lowered when its loop lets it go.
 */
#include "server/HttpAcceptor.h"

#include <boost/asio/post.hpp>
#include <stdexcept>

#include "server/HttpLoop.h"

namespace server {

namespace asio = boost::asio;

namespace {

// Out of file descriptors, accepting again at once would spin.
constexpr std::chrono::milliseconds ACCEPT_RETRY{50};

}  // namespace

HttpAcceptor::HttpAcceptor(std::vector<HttpLoop*> loops, std::size_t maxConnections,
                           std::atomic<std::size_t>& openConnections)
    : loops_(std::move(loops)),
      maxConnections_(maxConnections),
      openConnections_(openConnections),
      acceptor_(loops_.front()->Context()),
      retry_(loops_.front()->Context()) {}

int HttpAcceptor::Bind(const std::string& host, int port) {
    boost::system::error_code error;
    auto fail = [&](const std::string& reason) {
        return std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                  reason);
    };
    asio::ip::tcp::resolver resolver(loops_.front()->Context());
    auto found = resolver.resolve(
        host, std::to_string(port),
        asio::ip::tcp::resolver::passive | asio::ip::tcp::resolver::numeric_service, error);
    if (error || found.empty())
        throw fail(error ? error.message() : "no such address");
    // Only the first address found is used. The chain below stops at the first step that fails, so
    // error still holds that step's reason.
    asio::ip::tcp::endpoint endpoint = found.begin()->endpoint();
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second server share a port already taken.
    if (acceptor_.open(endpoint.protocol(), error) ||
        acceptor_.set_option(asio::socket_base::reuse_address(true), error) ||
        acceptor_.bind(endpoint, error) ||
        acceptor_.listen(asio::socket_base::max_listen_connections, error)) {
        throw fail(error.message());
    }
    return acceptor_.local_endpoint().port();
}

void HttpAcceptor::Start() {
    asio::post(acceptor_.get_executor(), [this] { Accept(); });
}

void HttpAcceptor::Close() {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
}

void HttpAcceptor::Accept() {
    if (!acceptor_.is_open())
        return;
    HttpLoop& loop = *loops_[next_];
    acceptor_.async_accept(loop.Context(), [this, &loop](boost::system::error_code error,
                                                         asio::ip::tcp::socket socket) {
        // Close makes the accept in flight finish here; a closed acceptor ends the chain instead
        // of arming a retry.
        if (!acceptor_.is_open())
            return;
        if (error) {
            retry_.expires_after(ACCEPT_RETRY);
            retry_.async_wait([this](boost::system::error_code waited) {
                if (!waited)
                    Accept();
            });
            return;
        }
        // Adding before comparing claims the place in one atomic step: with a cap of 2 and 2 open,
        // fetch_add returns 2, so the third socket is closed and its count given back.
        if (openConnections_.fetch_add(1) >= maxConnections_) {
            --openConnections_;
            boost::system::error_code ignored;
            socket.close(ignored);
        } else {
            next_ = (next_ + 1) % loops_.size();
            asio::post(loop.Context(), [&loop, socket = std::move(socket)]() mutable {
                loop.Adopt(std::move(socket));
            });
        }
        Accept();
    });
}

}  // namespace server
