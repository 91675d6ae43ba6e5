/*
 * Keeps frame time and a local wall clock, and converts calendar text to and from seconds.
 * BeginFrame drives the running clock and, when simulated, the wall clock too. In system mode
 * wallNs_ is only an offset, added to the system's time on each read.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t(era) * 146097 + std::int64_t(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468: era 4, year 369 of it, day 306 counted from
// March 1, which is 1970-01-01.
void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

// The start time counts only for a simulated clock; a system clock begins with offset 0.
Clock::Clock(Wall wall, std::int64_t localWallSeconds) : wall_(wall) {
    if (wall_ == Wall::Simulated)
        wallNs_ = localWallSeconds * 1'000'000'000;
}

void Clock::BeginFrame(float dt) {
    delta_ = dt;
    ++frames_;
    // Rounded once a frame, so equal frames add equal steps.
    const std::int64_t step = ToNanoseconds(dt);
    runningNs_ += step;
    if (wall_ == Wall::Simulated)
        wallNs_ += step;
}

std::int64_t Clock::LocalWallNanoseconds() const {
    return wall_ == Wall::Simulated ? wallNs_ : SystemLocalWallNanoseconds() + wallNs_;
}

void Clock::SetLocalWallSeconds(std::int64_t seconds) {
    const std::int64_t target = seconds * 1'000'000'000;
    // In system mode the difference is stored, so the clock reads the target now and runs on from
    // there.
    wallNs_ = wall_ == Wall::Simulated ? target : target - SystemLocalWallNanoseconds();
}

void Clock::MoveLocalWall(double seconds) {
    wallNs_ += ToNanoseconds(seconds);
}

std::int64_t Clock::ToNanoseconds(double seconds) {
    return std::llround(seconds * 1e9);
}

std::optional<std::int64_t> Clock::ParseLocalDateTime(std::string_view text) {
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    const std::string copy(text);
    // The extra %c catches trailing text: it would make the count 7, so only exactly 6 fields
    // pass.
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2u %2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
        6) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    int cy;
    unsigned cm, cd;
    // A day the month lacks comes back as another date, here 2026-03-02, and is refused.
    const std::int64_t days = DaysFromCivil(y, mo, d);
    CivilFromDays(days, cy, cm, cd);
    if (cy != y || cm != mo || cd != d)
        return std::nullopt;  // e.g. 2026-02-30
    return days * 86400 + h * 3600 + mi * 60 + s;
}

std::string Clock::FormatLocalDateTime(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so times before 1970 borrow a day: -1 becomes day -1 with
    // 86399 seconds left, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", y, m, d, int(rest / 3600),
                  int(rest / 60 % 60), int(rest % 60));
    return buffer;
}

std::int64_t Clock::SystemLocalWallNanoseconds() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const std::int64_t utcNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // tm_gmtoff is the zone's offset east of UTC in seconds, daylight saving included: UTC+2 adds
    // 7200.
    return utcNs + std::int64_t(local.tm_gmtoff) * 1'000'000'000;
}

}  // namespace engine
