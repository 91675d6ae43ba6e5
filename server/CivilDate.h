#pragma once

#include <cstdint>

namespace server {

// A date of the proleptic Gregorian calendar, converted to and from a count of days since
// 1970-01-01 (H. Hinnant's algorithms, exact over the whole int64 range we use).
struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    static CivilDate FromDays(std::int64_t days);
    std::int64_t ToDays() const;

    // 0 for Sunday .. 6 for Saturday, as the POSIX TZ rules count.
    static int Weekday(std::int64_t days);
    static bool IsLeapYear(std::int64_t year);
    static int DaysInMonth(std::int64_t year, int month);
};

}  // namespace server
