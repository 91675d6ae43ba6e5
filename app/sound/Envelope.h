#pragma once

#include <vector>

namespace sound {

// Attack, decay, sustain, release. The gate is held for `hold` seconds, then released; decay and
// release fall exponentially, as struck and plucked things do.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;  // time constant of the fall towards sustain
    float sustain = 0;   // level while held, 0..1
    float release = 0.05f;

    // When the sound has died away to about -60 dB.
    float Length(float hold) const;
    // The level at every sample from the start to Length(hold).
    std::vector<float> Levels(float hold) const;
};

}  // namespace sound
