#pragma once

#include "app/sound/Score.h"
#include "app/sound/Track.h"

namespace sound {

// The background tune: 16 bars at 120 beats a minute (32 s), a marimba melody answered by a
// flute over kalimba chords, a soft bass and hand drums, in C major. It is rendered with its
// tails folded back onto its start, so it loops without a seam.
class Tune {
  public:
    static constexpr double BEATS_PER_MINUTE = 120;
    static constexpr int BARS = 16;
    static constexpr double EIGHTH = 30.0 / BEATS_PER_MINUTE;  // seconds
    static constexpr double LENGTH = BARS * 8 * EIGHTH;
    // How long the last notes and their echoes ring past the end, before they are folded back.
    static constexpr double RING_OUT = 8;

    static Track Background();

  private:
    static void Melody(Score& melody);
    static void Chords(Score& band);
    static void Drums(Score& band);
};

}  // namespace sound
