/*
 * Converts dates to day counts and back with integer arithmetic on 400-year eras of 146097 days.
 * Years are counted from March, which puts the leap day last.
 */
#include "server/CivilDate.h"

namespace server {

namespace {

// Rounds down where C++ division rounds towards zero, so days before the epoch land in the right
// era: -1 / 7 gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

CivilDate CivilDate::FromDays(std::int64_t days) {
    // Moves the origin to 0000-03-01. Day 0 gives era 4, yoe 369, doy 306 and mp 10, hence
    // 1970-01-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = yoe + era * 400 + (date.month <= 2);
    return date;
}

std::int64_t CivilDate::ToDays() const {
    const std::int64_t y = year - (month <= 2);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = month > 2 ? month - 3 : month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int CivilDate::Weekday(std::int64_t days) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(FloorDiv(days + 4, 7) * -7 + days + 4);
}

bool CivilDate::IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table.
int CivilDate::DaysInMonth(std::int64_t year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

}  // namespace server
