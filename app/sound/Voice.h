#pragma once

#include <cstdint>
#include <vector>

#include "app/sound/Envelope.h"
#include "app/sound/Filter.h"
#include "app/sound/Oscillator.h"
#include "app/sound/Sweep.h"

namespace sound {

// One synthesised note: an oscillator (or noise) gliding in pitch, shaped by an envelope and an
// optional sweeping filter, with optional vibrato. Instruments are sums of voices.
struct Voice {
    Oscillator::Wave wave = Oscillator::Wave::SINE;
    Sweep pitch{440, 440, 0};
    Envelope envelope;
    float hold = 0.1f;  // seconds the gate stays open
    float noise = 0;    // share of white noise mixed into the oscillator, 0..1
    std::uint32_t seed = 1;
    float vibratoDepth = 0;  // semitones
    float vibratoRate = 5;   // hertz
    bool filtered = false;
    Filter::Mode filterMode = Filter::Mode::LOW;
    Sweep cutoff{2000, 2000, 0};
    float resonance = 0.7f;

    // A struck or plucked tone: the gate stays open while it decays away (to about -52 dB).
    static Voice Struck(Oscillator::Wave wave, Sweep pitch, float attack, float decay);
    // A held tone that settles at a sustain level, then dies away over its release.
    static Voice Held(Oscillator::Wave wave, Sweep pitch, float attack, float decay, float sustain,
                      float release, float hold);
    // A burst of filtered noise: a strike, a crack, a hiss, a rumble.
    static Voice Burst(Filter::Mode mode, Sweep cutoff, float decay, std::uint32_t seed,
                       float resonance = 0.7f);
    Voice& Filtered(Filter::Mode mode, Sweep corner, float q = 0.7f);

    std::vector<float> Render() const;
};

}  // namespace sound
