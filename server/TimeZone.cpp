/*
 * Answers how many seconds east of UTC a zone is at a given instant, from a fixed offset or a TZif
 * file. Load picks the source by the form of the name and, for a file, has ReadTzif decode it into
 * change times, a type index for each and the offset of each type. OffsetAt then searches those
 * times, and past the last one it asks the POSIX rule from the file's footer, if there is one.
 */
#include "server/TimeZone.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace server {

namespace {

constexpr std::int32_t MAX_FIXED_OFFSET = 18 * 3600;

// Reads the big-endian fields of a TZif file, failing softly past its end.
class TzifCursor {
  public:
    explicit TzifCursor(const std::string& data) : data_(data) {}

    bool Has(std::size_t bytes) const { return data_.size() - pos_ >= bytes; }
    void Skip(std::size_t bytes) { pos_ += bytes; }

    // Builds the value from the most significant byte down. The four bytes FF FF B9 B0 give
    // 0xFFFFB9B0, whose top bit is set, so the upper half is filled with ones and the result is
    // -18000, five hours west.
    std::int64_t Signed(std::size_t bytes) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value = (value << 8) | static_cast<unsigned char>(data_[pos_++]);
        }
        // Sign-extend the 4-byte fields of the first data block and the type offsets.
        if (bytes < 8 && (value >> (bytes * 8 - 1)) != 0)
            value |= ~0ULL << (bytes * 8);
        return static_cast<std::int64_t>(value);
    }

    std::string_view Rest() const { return std::string_view(data_).substr(pos_); }

  private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

struct TzifCounts {
    std::uint32_t isUt, isStd, leap, time, type, chars;
    char version;

    // Size of the data block behind a header, with timeBytes 4 or 8 for each time. With 2 times, 1
    // type and 4 chars in the 64-bit block it is 16 + 2 + 6 + 4 = 28 bytes.
    std::size_t DataBytes(std::size_t timeBytes) const {
        return time * timeBytes + time + type * 6 + chars + leap * (timeBytes + 4) + isStd + isUt;
    }
};

// The header is 44 bytes: the 4-byte magic, the version, 15 unused bytes and six 4-byte counts.
// One without types is refused, since OffsetAt needs at least one offset to fall back on.
std::optional<TzifCounts> ReadHeader(TzifCursor& cursor) {
    if (!cursor.Has(44) || cursor.Rest().substr(0, 4) != "TZif")
        return std::nullopt;
    cursor.Skip(4);
    TzifCounts counts{};
    counts.version = static_cast<char>(cursor.Signed(1));
    cursor.Skip(15);
    counts.isUt = static_cast<std::uint32_t>(cursor.Signed(4));
    counts.isStd = static_cast<std::uint32_t>(cursor.Signed(4));
    counts.leap = static_cast<std::uint32_t>(cursor.Signed(4));
    counts.time = static_cast<std::uint32_t>(cursor.Signed(4));
    counts.type = static_cast<std::uint32_t>(cursor.Signed(4));
    counts.chars = static_cast<std::uint32_t>(cursor.Signed(4));
    if (counts.type == 0)
        return std::nullopt;
    return counts;
}

// Zone names are paths below the database; refuse anything that could climb out of it.
bool IsSafeZoneName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.size() > 200)
        return false;
    bool ok = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' ||
               c == '+';
    });
    return ok && name.find("..") == std::string_view::npos;
}

std::string ZoneDirectory() {
    const char* dir = std::getenv("TZDIR");
    // An empty TZDIR counts as not set.
    return dir && *dir ? dir : "/usr/share/zoneinfo";
}

}  // namespace

TimeZone TimeZone::Utc() {
    TimeZone zone;
    zone.name_ = "UTC";
    return zone;
}

std::optional<std::int32_t> TimeZone::ParseFixedOffset(std::string_view text) {
    // [+-]HH or [+-]HH:MM; the sign is required so that "7" is not mistaken for a zone.
    if (text.size() != 3 && text.size() != 6)
        return std::nullopt;
    if (text[0] != '+' && text[0] != '-')
        return std::nullopt;
    auto digit = [&](std::size_t i) {
        return std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0' : -1;
    };
    int hours = digit(1) < 0 || digit(2) < 0 ? -1 : digit(1) * 10 + digit(2);
    int minutes = 0;
    if (text.size() == 6) {
        if (text[3] != ':' || digit(4) < 0 || digit(5) < 0)
            return std::nullopt;
        minutes = digit(4) * 10 + digit(5);
    }
    if (hours < 0 || minutes > 59)
        return std::nullopt;
    std::int32_t seconds = hours * 3600 + minutes * 60;
    // The limit is tested before the sign is applied, so it holds both ways: +18:00 passes and
    // -18:01 does not.
    if (seconds > MAX_FIXED_OFFSET)
        return std::nullopt;
    return text[0] == '-' ? -seconds : seconds;
}

TimeZone TimeZone::Load(std::string_view name) {
    // Offsets come first because +07 would also pass the zone name check and be looked up as a
    // file.
    if (auto offset = ParseFixedOffset(name)) {
        TimeZone zone;
        zone.name_ = std::string(name);
        zone.typeOffsets_ = {*offset};
        return zone;
    }
    // UTC needs no database, so a machine without tzdata still runs with the default.
    if (name == "UTC")
        return Utc();
    if (!IsSafeZoneName(name)) {
        throw std::invalid_argument("unknown time zone '" + std::string(name) +
                                    "' (use an IANA name such as Asia/Ho_Chi_Minh, or an "
                                    "offset such as +07:00)");
    }
    return ReadTzif(name, ZoneDirectory() + "/" + std::string(name));
}

TimeZone TimeZone::ReadTzif(std::string_view name, const std::string& path) {
    std::string data;
    std::error_code ignored;
    std::ifstream file;
    // A folder of zones ("Europe") opens as a file but cannot be read as one.
    if (std::filesystem::is_regular_file(path, ignored))
        file.open(path, std::ios::binary);
    // A path that was not opened yields no bytes, so ReadHeader finds nothing and the error below
    // is thrown.
    if (file)
        data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    TzifCursor cursor(data);
    auto counts = ReadHeader(cursor);
    std::size_t timeBytes = 4;
    if (counts && counts->version >= '2') {
        // The 64-bit block and the footer follow the 32-bit block; only they cover all dates.
        cursor.Skip(counts->DataBytes(4));
        counts = ReadHeader(cursor);
        timeBytes = 8;
    }
    if (!counts || !cursor.Has(counts->DataBytes(timeBytes))) {
        throw std::invalid_argument("unknown time zone '" + std::string(name) + "' (" + path +
                                    " is not a readable zone file)");
    }
    TimeZone zone;
    zone.name_ = std::string(name);
    for (std::uint32_t i = 0; i < counts->time; ++i) {
        zone.transitions_.push_back(cursor.Signed(timeBytes));
    }
    for (std::uint32_t i = 0; i < counts->time; ++i) {
        // Signed turns an index such as 200 into -56; the cast brings 200 back. An index with no
        // type becomes 0, so OffsetAt can use it unchecked.
        auto type = static_cast<std::uint8_t>(cursor.Signed(1));
        zone.transitionTypes_.push_back(type < counts->type ? type : 0);
    }
    // The default offset 0 has to go, or every type index would be off by one.
    zone.typeOffsets_.clear();
    for (std::uint32_t i = 0; i < counts->type; ++i) {
        zone.typeOffsets_.push_back(static_cast<std::int32_t>(cursor.Signed(4)));
        cursor.Skip(2);
    }
    cursor.Skip(counts->chars + counts->leap * (timeBytes + 4) + counts->isStd + counts->isUt);
    if (timeBytes == 8) {
        std::string_view footer = cursor.Rest();
        if (footer.size() >= 2 && footer.front() == '\n') {
            footer = footer.substr(1, footer.find('\n', 1) - 1);
            if (!footer.empty())
                zone.footer_ = PosixTzRule::Parse(footer);
        }
    }
    return zone;
}

std::int32_t TimeZone::OffsetAt(std::int64_t utcSeconds) const {
    // Finds the first change after the instant, so a change counts from its own second. With
    // changes at 100 and 200, the instant 100 finds 200 and uses the type stored for the first
    // change; 50 finds the first change itself and gets the offset of type 0, as do zones with
    // neither changes nor a footer.
    auto next = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
    if (next == transitions_.end() && footer_)
        return footer_->OffsetAt(utcSeconds);
    if (next == transitions_.begin())
        return typeOffsets_.front();
    return typeOffsets_[transitionTypes_[next - transitions_.begin() - 1]];
}

}  // namespace server
