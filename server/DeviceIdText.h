#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A device id as every endpoint takes it: a UUID, 36 characters of 8-4-4-4-12 hex digits, kept
// in lower case so that one device has one key.
class DeviceIdText {
  public:
    // The id in lower case, or none when the text is not a UUID.
    static std::optional<std::string> Read(std::string_view text);
};

}  // namespace server
