#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "server/TimeZone.h"

namespace server::test {
namespace {

// glibc's own reading of the same zone file, for comparison.
long SystemOffset(const char* zone, std::int64_t utcSeconds) {
    setenv("TZ", zone, 1);
    tzset();
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

TEST(TimeZone, AgreesWithTheSystemOnEveryZoneRuleFrom1950To2100) {
    // Southern and northern daylight time, zones without it, half-hour and odd offsets, and
    // years past the files' last transition that only the rule at their end covers.
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney",
                             "Asia/Ho_Chi_Minh", "Asia/Kolkata", "Australia/Lord_Howe",
                             "America/Sao_Paulo", "Pacific/Chatham", "UTC", "Africa/Casablanca"}) {
        TimeZone timeZone = TimeZone::Load(zone);
        for (std::int64_t t = -631152000; t < 4102444800; t += 7 * 86400 + 3607) {
            ASSERT_EQ(timeZone.OffsetAt(t), SystemOffset(zone, t)) << zone << " at " << t;
        }
    }
}

TEST(TimeZone, SwitchesDaylightTimeAtTheExactSecond) {
    TimeZone berlin = TimeZone::Load("Europe/Berlin");
    // 2030-03-31 01:00 UTC: clocks go from 02:00 CET to 03:00 CEST (read from the rule).
    EXPECT_EQ(berlin.OffsetAt(1901149199), 3600);
    EXPECT_EQ(berlin.OffsetAt(1901149200), 7200);
    TimeZone sydney = TimeZone::Load("Australia/Sydney");
    // 2100-04-04 03:00 AEDT (16:00 UTC the day before) ends daylight time.
    EXPECT_EQ(sydney.OffsetAt(4110451199), 39600);
    EXPECT_EQ(sydney.OffsetAt(4110451200), 36000);
}

TEST(TimeZone, ReadsFixedOffsets) {
    EXPECT_EQ(TimeZone::Load("+07:00").OffsetAt(0), 25200);
    EXPECT_EQ(TimeZone::Load("-05:30").OffsetAt(1700000000), -19800);
    EXPECT_EQ(TimeZone::Load("+07").OffsetAt(0), 25200);
    EXPECT_EQ(TimeZone::Load("UTC").OffsetAt(1700000000), 0);
    EXPECT_EQ(TimeZone::Load("+07:00").Name(), "+07:00");
}

TEST(TimeZone, RejectsWhatIsNeitherAZoneNorAnOffset) {
    for (const char* name : {"Mars/Olympus_Mons", "Europe", "../../etc/passwd", "/etc/localtime",
                             "+25:00", "+07:60", "7", "07:00", "", "zone.tab", "Europe/Berlin "}) {
        EXPECT_THROW(TimeZone::Load(name), std::invalid_argument) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace server::test
