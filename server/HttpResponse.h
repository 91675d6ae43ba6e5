#pragma once

#include <memory>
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
    // Text many answers share, sent after body as it stands rather than copied into each, then
    // bodyEnd. The pointer keeps it alive until it is written.
    std::shared_ptr<const std::string> sharedBody = nullptr;
    std::string bodyEnd = {};

    std::size_t BodySize() const {
        return body.size() + (sharedBody ? sharedBody->size() : 0) + bodyEnd.size();
    }
};

}  // namespace server
