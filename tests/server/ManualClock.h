#pragma once

#include <atomic>
#include <cstdint>

#include "server/Clock.h"

namespace server::test {

// A clock that moves only when the test says so.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t seconds = 0) : ms_(seconds * 1000) {}

    std::int64_t NowMilliseconds() const override { return ms_; }
    void SetSeconds(std::int64_t seconds) { ms_ = seconds * 1000; }
    void AdvanceMilliseconds(std::int64_t ms) { ms_ += ms; }

  private:
    std::atomic<std::int64_t> ms_;
};

}  // namespace server::test
