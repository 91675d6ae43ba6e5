/*
 * Lets code that takes a Clock read the real system time.
 */
#pragma once

#include "server/Clock.h"

namespace server {

class SystemClock : public Clock {
  public:
    std::int64_t NowMilliseconds() const override;
};

}  // namespace server
