/*
 * Finds a free loopback port by letting the system choose one for a short-lived socket and reading
 * the number back. The port is released before it is returned, so callers should bind it soon.
 */
#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace server::test {

int LoopbackPort::Free() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks bind for any free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (sock < 0 || bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (sock >= 0)
            close(sock);
        throw std::runtime_error("no free loopback port");
    }
    close(sock);
    return ntohs(address.sin_port);
}

}  // namespace server::test
