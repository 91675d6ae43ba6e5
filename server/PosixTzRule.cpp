/*
 * Reads a POSIX time zone string into one fixed offset, or two offsets with the yearly dates that
 * switch between them, and tells which offset holds at an instant. Parse drives a Reader once from
 * left to right and yields nothing if a part fails or text is left over. OffsetAt places both
 * switches in the instant's year through LocalSecondsIn and compares the instant with them.
 * Without a daylight offset the two dates go unused.
 */
#include "server/PosixTzRule.h"

#include <cctype>

#include "server/CivilDate.h"

namespace server {

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;

}  // namespace

// Walks the TZ string; every method returns false on text it does not accept.
class PosixTzRule::Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Take(char c) {
        if (!Peek(c))
            return false;
        ++pos_;
        return true;
    }

    // The length of a bracketed name includes its brackets, so more than 2 means at least one
    // character inside, as in "<+03>"; a bare name needs three letters.
    bool Name() {
        std::size_t start = pos_;
        if (Take('<')) {
            while (pos_ < text_.size() && text_[pos_] != '>')
                ++pos_;
            return Take('>') && pos_ - start > 2;
        }
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        return pos_ - start >= 3;
    }

    // Stops after maxDigits and leaves further digits unread, so "M123" gives month 12 and then
    // fails for want of a dot.
    bool Number(int& value, int maxDigits) {
        std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && pos_ - start < static_cast<std::size_t>(maxDigits) &&
               std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        return pos_ > start;
    }

    // [+-]hh[:mm[:ss]], hours up to 167 as the TZif format allows for rule times.
    bool Time(std::int32_t& seconds) {
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        int hours = 0;
        int minutes = 0;
        int secs = 0;
        if (!Number(hours, 3) || hours > 167)
            return false;
        if (Take(':') && (!Number(minutes, 2) || minutes > 59))
            return false;
        if (Take(':') && (!Number(secs, 2) || secs > 59))
            return false;
        seconds = sign * (hours * 3600 + minutes * 60 + secs);
        return true;
    }

    bool Rule(Change& change) {
        if (Take('J')) {
            change.kind = Change::Kind::Julian;
            if (!Number(change.day, 3) || change.day < 1 || change.day > 365)
                return false;
        } else if (Take('M')) {
            change.kind = Change::Kind::MonthWeekDay;
            if (!Number(change.month, 2) || change.month < 1 || change.month > 12)
                return false;
            if (!Take('.') || !Number(change.week, 1) || change.week < 1 || change.week > 5) {
                return false;
            }
            if (!Take('.') || !Number(change.day, 1) || change.day > 6)
                return false;
        } else {
            change.kind = Change::Kind::ZeroBasedDay;
            if (!Number(change.day, 3) || change.day > 365)
                return false;
        }
        // 02:00 stands unless a slash brings another time; a slash without a valid time fails the
        // rule.
        change.seconds = 7200;
        return !Take('/') || Time(change.seconds);
    }

  private:
    std::string_view text_;
    // Only moves forward, and a failed method may leave it part way, so Parse gives up instead of
    // trying another reading.
    std::size_t pos_ = 0;
};

std::optional<PosixTzRule> PosixTzRule::Parse(std::string_view text) {
    Reader reader(text);
    PosixTzRule rule;
    std::int32_t westOffset = 0;
    if (!reader.Name() || !reader.Time(westOffset))
        return std::nullopt;
    // POSIX counts offsets westward; we keep them eastward like the TZif types.
    rule.standardOffset_ = -westOffset;
    if (reader.AtEnd())
        return rule;

    if (!reader.Name())
        return std::nullopt;
    // Daylight time is one hour ahead unless the string gives its own offset before the comma.
    rule.daylightOffset_ = rule.standardOffset_ + 3600;
    if (!reader.Peek(',') && !reader.AtEnd()) {
        if (!reader.Time(westOffset))
            return std::nullopt;
        rule.daylightOffset_ = -westOffset;
    }
    if (reader.AtEnd()) {
        // A daylight name without dates: the US rules are the customary default.
        rule.start_ = {Change::Kind::MonthWeekDay, 0, 3, 2, 7200};
        rule.end_ = {Change::Kind::MonthWeekDay, 0, 11, 1, 7200};
        return rule;
    }
    if (!reader.Take(',') || !reader.Rule(rule.start_) || !reader.Take(',') ||
        !reader.Rule(rule.end_) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return rule;
}

std::int64_t PosixTzRule::Change::LocalSecondsIn(std::int64_t year) const {
    std::int64_t days = CivilDate{year, 1, 1}.ToDays();
    switch (kind) {
        // Day 60 is March 1 in any year: 59 days after January 1, or 60 in a leap year.
        case Kind::Julian:
            // Julian days never count February 29.
            days += day - 1 + (CivilDate::IsLeapYear(year) && day >= 60 ? 1 : 0);
            break;
        case Kind::ZeroBasedDay:
            days += day;
            break;
        case Kind::MonthWeekDay: {
            std::int64_t first = CivilDate{year, month, 1}.ToDays();
            // For M10.5.0 in 2024, October 1 is a Tuesday, so this gives 1 + 5 + 28 = 34, and one
            // step back of 7 lands on the 27th, the last Sunday.
            int dayOfMonth = 1 + (day - CivilDate::Weekday(first) + 7) % 7 + (week - 1) * 7;
            while (dayOfMonth > CivilDate::DaysInMonth(year, month))
                dayOfMonth -= 7;
            days = first + dayOfMonth - 1;
            break;
        }
    }
    return days * DAY_SECONDS + seconds;
}

std::int32_t PosixTzRule::OffsetAt(std::int64_t utcSeconds) const {
    if (!daylightOffset_)
        return standardOffset_;
    // Rounds down, since plain division would put the second before 1970 on day 0 instead of day
    // -1.
    std::int64_t localDays = (utcSeconds + standardOffset_) / DAY_SECONDS -
                             ((utcSeconds + standardOffset_) % DAY_SECONDS < 0);
    std::int64_t year = CivilDate::FromDays(localDays).year;
    // Daylight time starts at a standard-time moment and ends at a daylight-time one.
    std::int64_t starts = start_.LocalSecondsIn(year) - standardOffset_;
    std::int64_t ends = end_.LocalSecondsIn(year) - *daylightOffset_;
    // Where daylight time spans New Year, starts lies after ends, and daylight holds except from
    // ends up to starts. With "CET-1CEST,M3.5.0,M10.5.0/3" the 2024 span is March 31 01:00 UTC to
    // October 27 01:00 UTC.
    bool daylight = starts < ends ? (utcSeconds >= starts && utcSeconds < ends)
                                  : !(utcSeconds >= ends && utcSeconds < starts);
    return daylight ? *daylightOffset_ : standardOffset_;
}

}  // namespace server
