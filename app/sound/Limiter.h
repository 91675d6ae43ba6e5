#pragma once

#include "app/sound/Track.h"

namespace sound {

// Brings a clip to a target peak and keeps every sample below the ceiling: a look-ahead gain
// that dips before loud transients and recovers slowly, then a gentle saturating curve for
// whatever still pokes above the knee, so nothing ever clips hard.
class Limiter {
  public:
    static void Apply(Track& track, float peak, float ceiling = 0.95f);

  private:
    static float Saturate(float x, float ceiling);
};

}  // namespace sound
