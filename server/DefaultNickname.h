#pragma once

#include <string>
#include <string_view>

namespace server {

// A readable name for a device that never chose one, such as "Brave Otter 417". Derived from the
// device id alone, so every server and store shows the same name without storing it.
class DefaultNickname {
  public:
    static std::string For(std::string_view deviceId);
};

}  // namespace server
