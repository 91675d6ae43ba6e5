#pragma once

#include <chrono>
#include <string>

namespace server::test {

// A plain TCP connection to a loopback port, for bytes no HTTP client library would send.
class RawConnection {
  public:
    explicit RawConnection(int port);
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    bool Connected() const { return connected_; }
    void Send(const std::string& bytes);
    // Reads until text appears in what was received, the peer closes, or the wait ends; returns
    // all received so far.
    std::string ReadUntil(const std::string& text, int timeoutMilliseconds = 10000);
    // Whether the peer closed the connection within the wait.
    bool ClosedWithin(int timeoutMilliseconds);

  private:
    // Adds what arrives before the deadline; false on timeout or close.
    bool Receive(std::chrono::steady_clock::time_point deadline);

    int socket_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};

}  // namespace server::test
