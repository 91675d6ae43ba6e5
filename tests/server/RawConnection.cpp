/*
 * Sends and receives raw bytes over a blocking loopback socket, with time limits on the reads.
 * Both waiting methods turn their timeout into one fixed deadline and call Receive until it
 * returns false, so many small arrivals cannot stretch the wait. What arrives is added to one
 * buffer that is never cleared, and a close, once seen, is remembered.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace server::test {

RawConnection::RawConnection(int port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() {
    close(socket_);
}

void RawConnection::Send(const std::string& bytes) {
    // With MSG_NOSIGNAL, writing to a closed connection returns an error instead of raising
    // SIGPIPE, which would end the test process.
    send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool RawConnection::Receive(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    pollfd wait{socket_, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so a passed deadline is caught first.
    if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0)
        return false;
    char buffer[4096];
    ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    // Zero means the peer closed in order, a negative value an error such as a reset. Both count
    // as closed.
    if (got <= 0) {
        closed_ = true;
        return false;
    }
    received_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::string RawConnection::ReadUntil(const std::string& text, int timeoutMilliseconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // The buffer is searched before waiting, so text that came with an earlier read is found at
    // once.
    while (received_.find(text) == std::string::npos && Receive(deadline)) {
    }
    return received_;
}

bool RawConnection::ClosedWithin(int timeoutMilliseconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // Bytes still on their way must be read before the close behind them can be seen.
    while (Receive(deadline)) {
    }
    return closed_;
}

}  // namespace server::test
