#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// The POSIX TZ string at the end of a TZif file, such as "CET-1CEST,M3.5.0,M10.5.0/3": it gives
// the offsets for every instant after the file's last listed transition.
class PosixTzRule {
  public:
    static std::optional<PosixTzRule> Parse(std::string_view text);

    // Seconds east of UTC in force at the instant.
    std::int32_t OffsetAt(std::int64_t utcSeconds) const;

  private:
    // One end of daylight time: a day rule of the year and the local time of day it happens at.
    struct Change {
        enum class Kind { Julian, ZeroBasedDay, MonthWeekDay } kind = Kind::MonthWeekDay;
        int day = 0;  // Julian: 1..365, ZeroBasedDay: 0..365, MonthWeekDay: weekday 0..6
        int month = 0;
        int week = 0;  // 1..5, 5 meaning the last
        std::int32_t seconds = 7200;

        std::int64_t LocalSecondsIn(std::int64_t year) const;
    };

    class Reader;

    std::int32_t standardOffset_ = 0;
    std::optional<std::int32_t> daylightOffset_;
    Change start_;
    Change end_;
};

}  // namespace server
