#pragma once

#include <chrono>
#include <cstddef>

namespace server {

// How the HTTP server treats its connections.
struct HttpSettings {
    std::size_t loops = 1;  // event loops, one thread each
    std::size_t maxConnections = 16384;
    std::size_t maxBodyBytes = 4096;
    // From a request's first byte to its last: a client that trickles its headers is cut off.
    std::chrono::milliseconds requestTimeout{10000};
    // A kept-alive connection with no request in flight is closed after this long.
    std::chrono::milliseconds idleTimeout{60000};
    // A client that does not take its answer in this long is dropped.
    std::chrono::milliseconds writeTimeout{10000};
    // An event stream with nothing to say sends a comment line this often, so proxies keep it.
    std::chrono::milliseconds eventKeepAlive{15000};
};

}  // namespace server
