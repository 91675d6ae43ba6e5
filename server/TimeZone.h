#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/PosixTzRule.h"

namespace server {

// The zone whose midnight starts a leaderboard day: an IANA name read from the system's tz
// database, or a fixed offset. Read once and immutable, so any thread may ask it.
class TimeZone {
  public:
    static TimeZone Utc();

    // "Asia/Ho_Chi_Minh", "UTC", "+07:00", "-05:30", "+07". Throws std::invalid_argument with
    // a message fit for the command line when the name is neither a known zone nor an offset.
    static TimeZone Load(std::string_view name);

    // Seconds east of UTC in force at the instant.
    std::int32_t OffsetAt(std::int64_t utcSeconds) const;

    const std::string& Name() const { return name_; }

  private:
    static std::optional<std::int32_t> ParseFixedOffset(std::string_view text);
    static TimeZone ReadTzif(std::string_view name, const std::string& path);

    std::string name_;
    std::vector<std::int64_t> transitions_;
    std::vector<std::uint8_t> transitionTypes_;
    std::vector<std::int32_t> typeOffsets_{0};
    std::optional<PosixTzRule> footer_;
};

}  // namespace server
