#include "app/sound/Oscillator.h"

#include <cmath>

#include "app/sound/SampleRate.h"

namespace sound {

namespace {

constexpr float TWO_PI = 6.28318530717959f;

// Correction of a unit step at phase 0 for an oscillator advancing dt a sample.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

float Oscillator::Next(float frequency) {
    const float dt = std::fabs(frequency) / SampleRate::HZ;
    float out = 0;
    switch (wave_) {
        case Wave::SINE:
            out = std::sin(TWO_PI * phase_);
            break;
        case Wave::SAW:
            out = 2 * phase_ - 1 - PolyBlep(phase_, dt);
            break;
        case Wave::TRIANGLE: {
            // Continuous, so its harmonics fall fast enough without correction; starts at zero.
            float shifted = phase_ + 0.25f;
            shifted -= std::floor(shifted);
            out = 1 - 4 * std::fabs(shifted - 0.5f);
            break;
        }
        case Wave::SQUARE: {
            float half = phase_ + 0.5f;
            half -= std::floor(half);
            out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace sound
