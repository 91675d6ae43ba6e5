/*
 * Builds voices from a few settings and renders them to samples. Render takes the envelope's
 * levels first, which fixes the length of the result, and multiplies the sound into them. A plain
 * steady sine takes a short path; glides, vibrato, noise, filters and other waves go through the
 * general loop. Running state lives in locals, so rendering leaves the voice unchanged.
 */
#include "app/sound/Voice.h"

#include <cmath>

#include "app/sound/Noise.h"
#include "app/sound/SampleRate.h"

namespace sound {

Voice Voice::Struck(Oscillator::Wave wave, Sweep pitch, float attack, float decay) {
    // The gate length follows from the decay: an attack of 0.01 and a decay of 0.2 hold it open
    // for 1.21 seconds.
    return Held(wave, pitch, attack, decay, 0, 0.01f, attack + 6 * decay);
}

Voice Voice::Held(Oscillator::Wave wave, Sweep pitch, float attack, float decay, float sustain,
                  float release, float hold) {
    Voice v;
    v.wave = wave;
    v.pitch = pitch;
    v.envelope = {attack, decay, sustain, release};
    v.hold = hold;
    return v;
}

Voice Voice::Burst(Filter::Mode mode, Sweep cutoff, float decay, std::uint32_t seed,
                   float resonance) {
    // With noise at 1 Render skips the oscillator, so the wave and the zero pitch given here are
    // not heard.
    Voice v = Struck(Oscillator::Wave::SINE, {0, 0, 0}, 0.0008f, decay);
    v.noise = 1;
    v.seed = seed;
    return v.Filtered(mode, cutoff, resonance);
}

Voice& Voice::Filtered(Filter::Mode mode, Sweep corner, float q) {
    filtered = true;
    filterMode = mode;
    cutoff = corner;
    resonance = q;
    return *this;
}

std::vector<float> Voice::Render() const {
    std::vector<float> out = envelope.Levels(hold);
    if (wave == Oscillator::Wave::SINE && !pitch.Moves() && vibratoDepth <= 0 && noise <= 0 &&
        !filtered) {
        // A steady sine, the commonest partial, by the two-term recurrence: no sine a sample.
        const double w = 6.283185307179586 * pitch.to / SampleRate::HZ;
        const double k = 2 * std::cos(w);
        // Seeded with the sines of -w and 0, each step yields sin((n+1)w) = 2cos(w)sin(nw) -
        // sin((n-1)w). Doubles keep rounding errors small over a long note.
        double previous = -std::sin(w), current = 0;
        for (float& level : out) {
            level *= float(current);
            const double next = k * current - previous;
            previous = current;
            current = next;
        }
        return out;
    }
    Oscillator oscillator(wave);
    Noise white(seed);
    Filter filter(filterMode, cutoff.Start(), resonance);
    float frequency = pitch.Start(), corner = cutoff.Start();
    const float pitchStep = pitch.Ratio(), cutoffStep = cutoff.Ratio();
    const int pitchFrames = pitch.Frames(), cutoffFrames = cutoff.Frames();
    constexpr float DT = 1.0f / SampleRate::HZ;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Vibrato bends this copy, so it does not build up in the gliding frequency.
        float f = frequency;
        if (vibratoDepth > 0) {
            // Vibrato fades in, as a player's does.
            const float t = float(i) * DT;
            const float depth = vibratoDepth * std::min(1.0f, t / 0.25f);
            // Depth is in semitones, twelve to a doubling: a swing of 1 takes 440 Hz to about 466
            // Hz.
            f *= std::exp2(depth / 12 * std::sin(6.2831853f * vibratoRate * t));
        }
        float x = noise < 1 ? oscillator.Next(f) * (1 - noise) : 0.0f;
        if (noise > 0) {
            x += white.Next() * noise;
        }
        if (filtered) {
            // Once the glide is over the filter keeps its last cutoff and is not set again.
            if (int(i) < cutoffFrames) {
                corner *= cutoffStep;
                filter.SetCutoff(corner);
            }
            x = filter.Process(x);
        }
        // Stepping after use lets the first sample sound at the starting pitch.
        if (int(i) < pitchFrames) {
            frequency *= pitchStep;
        }
        out[i] *= x;
    }
    return out;
}

}  // namespace sound
