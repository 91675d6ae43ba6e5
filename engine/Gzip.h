#pragma once

#include <string>
#include <string_view>

namespace engine {

// gzip (RFC 1952) of a request body, for uploads that are mostly repeated JSON keys.
class Gzip {
  public:
    static std::string Compress(std::string_view bytes);
};

}  // namespace engine
