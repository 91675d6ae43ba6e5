#pragma once

#include "app/sound/Track.h"

namespace sound {

// A ping-pong delay: repeats bounce between the ears, each darker and quieter than the last. It
// gives the tunes space without a reverb's cost.
class Echo {
  public:
    static void Apply(Track& track, double delay, float feedback, float mix);
};

}  // namespace sound
