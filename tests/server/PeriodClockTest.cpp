/*
 * Checks how a moment in UTC is turned into the day, ISO week, month and all-time windows of a
 * time zone. The table-driven part compares the key of each window, and the single tests compare
 * the second at which each one ends. A ManualClock supplies the present, and the windows come in a
 * fixed order: day, week, month, all time.
 */
#include <gtest/gtest.h>

#include "ManualClock.h"
#include "server/PeriodClock.h"

namespace server::test {
namespace {

struct Moment {
    const char* zone;
    // May be negative for moments before 1970.
    std::int64_t utcSeconds;
    const char* day;
    const char* week;
    const char* month;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.day << " " << moment.zone;
}

class PeriodClockKeys : public testing::TestWithParam<Moment> {};

TEST_P(PeriodClockKeys, NameTheLocalDayIsoWeekAndMonth) {
    const Moment& moment = GetParam();
    ManualClock clock(moment.utcSeconds);
    PeriodClock periods(clock, TimeZone::Load(moment.zone));
    PeriodWindows windows = periods.Current();
    EXPECT_EQ(windows[0].key, moment.day);
    EXPECT_EQ(windows[1].key, moment.week);
    EXPECT_EQ(windows[2].key, moment.month);
    EXPECT_EQ(windows[3].key, "all");
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, PeriodClockKeys,
    testing::Values(
        // Sunday 2021-01-03 belongs to week 53 of 2020; Monday 2024-12-30 to week 1 of 2025.
        Moment{"UTC", 1609696799, "2021-01-03", "2020-W53", "2021-01"},
        Moment{"UTC", 1735516800, "2024-12-30", "2025-W01", "2024-12"},
        // 2019-12-31 18:00 UTC is already 2020-01-01 01:00 at +07.
        Moment{"Asia/Ho_Chi_Minh", 1577815200, "2020-01-01", "2020-W01", "2020-01"},
        Moment{"UTC", 1577815200, "2019-12-31", "2020-W01", "2019-12"},
        // A leap day, seen from west of UTC.
        Moment{"-05:30", 1709251199, "2024-02-29", "2024-W09", "2024-02"},
        // Before 1970.
        Moment{"UTC", -86400, "1969-12-31", "1970-W01", "1969-12"}),
    [](const testing::TestParamInfo<Moment>& info) {
        // For example at_0_2021_01_03. The index keeps names unique, and hyphens are replaced
        // because GoogleTest does not allow them.
        std::string name = std::string("at_") + std::to_string(info.index) + "_" + info.param.day;
        for (char& c : name) {
            if (c == '-')
                c = '_';
        }
        return name;
    });

TEST(PeriodClock, WindowsEndAtTheNextLocalMidnightMondayAndFirstOfTheMonth) {
    // Wednesday 2024-05-22 12:00 at +07:00.
    ManualClock clock(1716354000);
    PeriodClock periods(clock, TimeZone::Load("+07:00"));
    PeriodWindows windows = periods.Current();
    // 43200 seconds after the clock's noon, so the end is the first second of the next day.
    EXPECT_EQ(windows[0].endsAt, 1716397200);  // Thursday 00:00 +07
    EXPECT_EQ(windows[1].endsAt, 1716742800);  // Monday 2024-05-27 00:00 +07
    EXPECT_EQ(windows[2].endsAt, 1717174800);  // 2024-06-01 00:00 +07
    // All time has no end, which is written as 0.
    EXPECT_EQ(windows[3].endsAt, 0);
}

TEST(PeriodClock, ADayEndsWhenTheNextDayBeginsAlsoAcrossDaylightTime) {
    ManualClock clock(1711882800);  // 2024-03-31 13:00 in Berlin, a day of 23 hours
    PeriodClock berlin(clock, TimeZone::Load("Europe/Berlin"));
    // Eleven hours after 13:00. Adding 24 hours to the start of this short day would give
    // 1711926000, an hour too late.
    EXPECT_EQ(berlin.Current()[0].endsAt, 1711922400);  // 2024-04-01 00:00 CEST

    // Havana skips from 00:00 to 01:00 on 2024-03-10: that day begins at 01:00 CDT.
    clock.SetSeconds(1710003600);  // 2024-03-09 12:00 CST
    PeriodClock havana(clock, TimeZone::Load("America/Havana"));
    EXPECT_EQ(havana.Current()[0].endsAt, 1710046800);  // 2024-03-10 05:00 UTC
    // The last second before the skip still belongs to the 9th, and the next one, already 01:00 on
    // local clocks, to the 10th.
    EXPECT_EQ(havana.At(1710046799)[0].key, "2024-03-09");
    EXPECT_EQ(havana.At(1710046800)[0].key, "2024-03-10");
}

}  // namespace
}  // namespace server::test
