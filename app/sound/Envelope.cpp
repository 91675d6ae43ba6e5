/*
 * Turns the envelope's times into one gain per sample, with the hold time splitting the curve into
 * a gated part and a release.
 */
#include "app/sound/Envelope.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SampleRate.h"

namespace sound {

float Envelope::Length(float hold) const {
    // Seven time constants: e^-7 is about -60 dB.
    return hold + 7 * release;
}

std::vector<float> Envelope::Levels(float hold) const {
    const int frames = SampleRate::Frames(Length(hold));
    const int attackFrames = std::max(1, SampleRate::Frames(attack));
    const int holdFrames = SampleRate::Frames(hold);
    // Multiplying by this factor once a sample falls to 1/e after the decay time; the floor avoids
    // dividing by zero.
    const float fallStep = std::exp(-1.0f / (std::max(1e-4f, decay) * SampleRate::HZ));
    const float releaseStep = std::exp(-1.0f / (std::max(1e-4f, release) * SampleRate::HZ));
    std::vector<float> levels(std::size_t(std::max(0, frames)));
    float fall = 1, level = 0, released = 1;
    for (int i = 0; i < frames; ++i) {
        if (i < holdFrames) {
            if (i < attackFrames) {
                // A quarter sine: starts at zero with zero slope, so no click.
                level = std::sin(1.5707963f * float(i) / float(attackFrames));
            } else {
                level = sustain + (1 - sustain) * fall;
                fall *= fallStep;
            }
            levels[std::size_t(i)] = level;
        } else {
            // The level stays frozen at its last held value, so a gate that closes during the
            // attack releases from there without a jump.
            levels[std::size_t(i)] = level * released;
            released *= releaseStep;
        }
    }
    return levels;
}

}  // namespace sound
