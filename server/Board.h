#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/PeriodWindow.h"

namespace server {

// What a store knows of one device in one game: its nickname and its standing in each period;
// and the records of the top lists. Nicknames are empty where a device never chose one.
struct Board {
    struct Standing {
        std::int64_t rank = 0;  // 1 for the first; 0 when the device has no score in the period
        std::int64_t score = 0;
    };

    struct Entry {
        std::string deviceId;
        std::string nickname;
        std::array<std::int64_t, PERIOD_COUNT> scores{};
    };

    using Tops = std::array<std::vector<Entry>, PERIOD_COUNT>;

    std::string nickname;
    std::array<Standing, PERIOD_COUNT> standings{};
};

}  // namespace server
