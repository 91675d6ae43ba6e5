#pragma once

#include <cstdint>

#include "server/Clock.h"
#include "server/PeriodWindow.h"
#include "server/TimeZone.h"

namespace server {

// Names the current day, ISO week (from Monday), calendar month and all time as seen in the
// configured zone, e.g. "2024-05-17", "2024-W20", "2024-05" and "all".
class PeriodClock {
  public:
    PeriodClock(const Clock& clock, TimeZone zone);

    PeriodWindows Current() const { return At(NowSeconds()); }
    PeriodWindows At(std::int64_t utcSeconds) const;

    std::int64_t NowSeconds() const;
    std::int64_t NowMilliseconds() const { return clock_.NowMilliseconds(); }
    const TimeZone& Zone() const { return zone_; }

  private:
    // The instant at which the zone's clocks show the local time.
    std::int64_t ToUtc(std::int64_t localSeconds) const;

    const Clock& clock_;
    TimeZone zone_;
};

}  // namespace server
