#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <string>
#include <vector>

namespace server {

class HttpLoop;

// The listening socket. It runs on the first loop and hands each connection to the loops in
// turn; past the connection cap a new connection is closed at once, so the backlog never
// fills with clients that would only time out.
class HttpAcceptor {
  public:
    HttpAcceptor(std::vector<HttpLoop*> loops, std::size_t maxConnections,
                 std::atomic<std::size_t>& openConnections);

    // Binds and listens (port 0: any free port) and returns the port; throws
    // std::runtime_error saying why when the address cannot be had.
    int Bind(const std::string& host, int port);
    void Start();
    // On the first loop.
    void Close();

  private:
    void Accept();

    std::vector<HttpLoop*> loops_;
    std::size_t maxConnections_;
    std::atomic<std::size_t>& openConnections_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::size_t next_ = 0;
};

}  // namespace server
