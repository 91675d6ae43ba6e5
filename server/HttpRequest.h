#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// One request as a route's handler sees it, read whole: headers and body are complete.
struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded, without the query
    std::string query;  // raw, after '?'
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;

    // The first header of that name, compared without regard to case; empty when missing.
    std::string_view Header(std::string_view name) const;
};

}  // namespace server
