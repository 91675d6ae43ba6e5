#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

// What a handler answers. The server adds Content-Length and, when it closes the connection,
// Connection: close; everything else is the handler's (Content-Type included).
struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

}  // namespace server
