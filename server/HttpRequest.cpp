/*
 * Looks up a header by scanning the list in order, comparing lengths before letters.
 */
#include "server/HttpRequest.h"

#include <strings.h>

namespace server {

std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return {};
}

}  // namespace server
