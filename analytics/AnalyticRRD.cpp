/*
 * Works out how many calendar days of local time lie between the install date and today. Both
 * stored dates are kept as "yyyy-MM-dd" text and turned back into day numbers for comparing and
 * subtracting.
 */
#include "analytics/AnalyticRRD.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace TROX::Analytics {

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;

// Days since 1970-01-01 of a "yyyy-MM-dd" text, or none when it is not such a date.
std::optional<std::int64_t> ReadDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto seconds = engine::Clock::ParseLocalDateTime(text + " 00:00:00");
    // The seconds are formatted back and must give the same text, so a date that the parser moved
    // to another day is refused.
    if (!seconds || engine::Clock::FormatLocalDateTime(*seconds).substr(0, 10) != text)
        return std::nullopt;
    return *seconds / DAY_SECONDS;
}

std::optional<std::int64_t> StoredDay(engine::PrefStore& prefs, std::string_view key) {
    const std::string* text = prefs.FindString(key);
    return text ? ReadDay(*text) : std::nullopt;
}

}  // namespace

std::optional<std::string> AnalyticRRD::CalculateRetentionDay() {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::PrefStore& prefs = runtime.Prefs();
    const std::int64_t wall = runtime.GetClock().LocalWallNanoseconds() / 1'000'000'000;
    // Rounds down before 1970 too, where plain division would round toward zero: -1 second gives
    // -86400 / 86400 = -1, the day before the epoch.
    const std::int64_t today = (wall >= 0 ? wall : wall - DAY_SECONDS + 1) / DAY_SECONDS;
    const std::string todayText =
        engine::Clock::FormatLocalDateTime(today * DAY_SECONDS).substr(0, 10);
    // A missing or unreadable date is an empty optional, which never equals today.
    if (StoredDay(prefs, LastRRDCheckKey) == today)
        return std::nullopt;
    if (const auto install = StoredDay(prefs, InstallDateKey)) {
        prefs.SetString(LastRRDCheckKey, todayText);
        // Install day 19000 and today 19003 give "RRD3".
        return "RRD" + std::to_string(today - *install);
    }
    prefs.SetString(InstallDateKey, todayText);
    return "RRD0";
}

}  // namespace TROX::Analytics
