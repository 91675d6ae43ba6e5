#pragma once

#include <algorithm>
#include <cmath>

#include "app/sound/SampleRate.h"

namespace sound {

// A glide from one value to another over a duration, exponential so that pitches and cutoffs move
// evenly to the ear; it holds the end value afterwards.
struct Sweep {
    float from;
    float to;
    float duration;

    bool Moves() const { return duration > 0 && from > 0 && to > 0 && from != to; }
    float Start() const { return Moves() ? from : to; }
    // Rendering walks the glide a sample at a time: multiply by Ratio() for Frames() samples.
    float Ratio() const {
        return Moves()
                   ? float(std::pow(double(to) / from, 1.0 / (double(duration) * SampleRate::HZ)))
                   : 1.0f;
    }
    int Frames() const { return Moves() ? SampleRate::Frames(duration) : 0; }
};

}  // namespace sound
