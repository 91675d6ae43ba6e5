#pragma once

#include <cstdint>

namespace server {

// The server's only source of wall time, so tests can step it across midnight.
class Clock {
  public:
    virtual ~Clock() = default;

    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t NowMilliseconds() const = 0;
};

}  // namespace server
