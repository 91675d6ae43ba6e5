#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// The four boards, in the order the protocol's entries list their scores.
enum class Period { Today, Week, Month, AllTime };

constexpr std::size_t PERIOD_COUNT = 4;

// One period as seen at a given moment: the key names the current day, week or month, so a
// board starts empty when the key changes.
struct PeriodWindow {
    std::string key;
    // The window's end in seconds since 1970 UTC; 0 for all time, which never ends.
    std::int64_t endsAt = 0;
};

using PeriodWindows = std::array<PeriodWindow, PERIOD_COUNT>;

}  // namespace server
