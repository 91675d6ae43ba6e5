#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace GAME {

// The parameters of a leaderboard request: text or 32-bit integer values, enumerated in the
// order they were added.
class RequestParams {
  public:
    using Value = std::variant<std::string, std::int32_t>;

    RequestParams& Add(std::string_view key, std::string_view value) {
        entries.emplace_back(std::string(key), Value(std::string(value)));
        return *this;
    }
    RequestParams& Add(std::string_view key, std::int32_t value) {
        entries.emplace_back(std::string(key), Value(value));
        return *this;
    }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries; }

  private:
    std::vector<std::pair<std::string, Value>> entries;
};

}  // namespace GAME
