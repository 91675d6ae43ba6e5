#include "server/PeriodClock.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "server/CivilDate.h"

namespace server {

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;

std::int64_t FloorDays(std::int64_t seconds) {
    return seconds / DAY_SECONDS - (seconds % DAY_SECONDS < 0);
}

std::int64_t FloorDiv1000(std::int64_t ms) {
    return ms / 1000 - (ms % 1000 < 0);
}

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace

PeriodClock::PeriodClock(const Clock& clock, TimeZone zone)
    : clock_(clock), zone_(std::move(zone)) {}

std::int64_t PeriodClock::NowSeconds() const {
    return FloorDiv1000(clock_.NowMilliseconds());
}

std::int64_t PeriodClock::ToUtc(std::int64_t localSeconds) const {
    // The first instant whose local time has reached localSeconds: tried with the offsets of a
    // day before and a day after, so a midnight skipped or repeated by a DST change still
    // finds the moment the new day begins.
    std::optional<std::int64_t> first;
    for (std::int64_t probe : {localSeconds - DAY_SECONDS, localSeconds + DAY_SECONDS}) {
        std::int64_t candidate = localSeconds - zone_.OffsetAt(probe);
        if (candidate + zone_.OffsetAt(candidate) >= localSeconds) {
            first = std::min(first.value_or(candidate), candidate);
        }
    }
    return first.value_or(localSeconds - zone_.OffsetAt(localSeconds));
}

PeriodWindows PeriodClock::At(std::int64_t utcSeconds) const {
    const std::int64_t days = FloorDays(utcSeconds + zone_.OffsetAt(utcSeconds));
    const CivilDate date = CivilDate::FromDays(days);
    const auto year = static_cast<long long>(date.year);

    // ISO 8601: weeks start on Monday and belong to the year that holds their Thursday.
    const int mondayBased = (CivilDate::Weekday(days) + 6) % 7;
    const std::int64_t monday = days - mondayBased;
    const std::int64_t thursday = monday + 3;
    const std::int64_t isoYear = CivilDate::FromDays(thursday).year;
    const std::int64_t week = (thursday - CivilDate{isoYear, 1, 1}.ToDays()) / 7 + 1;

    CivilDate nextMonth{date.month == 12 ? date.year + 1 : date.year,
                        date.month == 12 ? 1 : date.month + 1, 1};

    PeriodWindows windows;
    windows[static_cast<int>(Period::Today)] = {
        Format("%04lld-%02d-%02d", year, date.month, date.day), ToUtc((days + 1) * DAY_SECONDS)};
    windows[static_cast<int>(Period::Week)] = {
        Format("%04lld-W%02lld", static_cast<long long>(isoYear), static_cast<long long>(week)),
        ToUtc((monday + 7) * DAY_SECONDS)};
    windows[static_cast<int>(Period::Month)] = {Format("%04lld-%02d", year, date.month),
                                                ToUtc(nextMonth.ToDays() * DAY_SECONDS)};
    windows[static_cast<int>(Period::AllTime)] = {"all", 0};
    return windows;
}

}  // namespace server
