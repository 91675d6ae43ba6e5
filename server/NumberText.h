#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// Decimal digits only, within [minimum, maximum]; nothing for any other text.
class NumberText {
  public:
    static std::optional<std::int64_t> Parse(std::string_view text, std::int64_t minimum,
                                             std::int64_t maximum);
};

}  // namespace server
