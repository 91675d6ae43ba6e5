/*
 * Filters one sample at a time, carrying ic1_ and ic2_ between calls, so each channel needs its
 * own Filter and samples must arrive in order.
 */
#include "app/sound/Filter.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SampleRate.h"

namespace sound {

Filter::Filter(Mode mode, float cutoff, float resonance)
    : mode_(mode), k_(1.0f / std::max(0.1f, resonance)) {
    SetCutoff(cutoff);
}

void Filter::SetCutoff(float hertz) {
    // The tangent below runs to infinity at half the sample rate, so the cutoff stops short of it.
    const float f = std::clamp(hertz, 10.0f, SampleRate::HZ * 0.45f);
    g_ = std::tan(3.14159265f * f / SampleRate::HZ);
    a1_ = 1 / (1 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Filter::Process(float input) {
    const float v3 = input - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode_) {
        case Mode::LOW:
            return v2;
        case Mode::BAND:
            return v1;
        case Mode::HIGH:
            return input - k_ * v1 - v2;
    }
    return v2;
}

}  // namespace sound
