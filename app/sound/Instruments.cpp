/*
 * Builds each note as a buffer of samples: a main voice is rendered first, then quieter partials,
 * noise or a second voice are layered onto it. Pitched instruments turn a MIDI note into hertz and
 * express their partials as multiples of it, so the timbre follows the pitch. Velocity, where an
 * instrument takes one, scales the finished sum and so leaves the balance of the layers alone.
 */
#include "app/sound/Instruments.h"

#include <cmath>
#include <utility>

#include "app/sound/SampleRate.h"
#include "app/sound/Voice.h"

namespace sound {

using Wave = Oscillator::Wave;

namespace {

// Equal ends and a zero sweep time keep the pitch steady.
Voice Partial(Wave wave, float hz, float decay, float attack = 0.002f) {
    return Voice::Struck(wave, {hz, hz, 0}, attack, decay);
}

// A few milliseconds of band-passed noise: the strike of a mallet or a finger.
Voice Strike(float hz, float decay, unsigned seed) {
    return Voice::Burst(Filter::Mode::BAND, {hz, hz, 0}, decay, seed, 1.2f);
}

std::vector<float> Scaled(std::vector<float> sound, float gain) {
    for (float& x : sound) {
        x *= gain;
    }
    return sound;
}

}  // namespace

float Instruments::Hz(float midi) {
    // Note 69 is 440 Hz and 12 notes double it, so 84 gives about 1047 Hz. Fractional notes work
    // too.
    return 440.0f * std::exp2((midi - 69) / 12);
}

void Instruments::Layer(std::vector<float>& a, const std::vector<float>& b, float gain,
                        float offset) {
    const std::size_t start = std::size_t(SampleRate::Frames(offset));
    // The buffer only grows, so a longer layer keeps its tail and an empty buffer, as in Pad, is a
    // valid start. The offset must not be negative.
    if (a.size() < start + b.size()) {
        a.resize(start + b.size(), 0.0f);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        a[start + i] += b[i] * gain;
    }
}

std::vector<float> Instruments::Marimba(float midi, float velocity) {
    const float f = Hz(midi);
    std::vector<float> out = Partial(Wave::SINE, f, 0.32f).Render();
    // Higher partials die sooner, 0.05 s and 0.012 s against 0.32 s, so the note is bright at the
    // strike and then mellows to a plain sine.
    Layer(out, Partial(Wave::SINE, f * 4, 0.05f).Render(), 0.25f);
    Layer(out, Partial(Wave::SINE, f * 10, 0.012f).Render(), 0.08f);
    // The note number seeds the noise, so a repeated note gets the same strike.
    Layer(out, Strike(f * 3, 0.004f, unsigned(midi)).Render(), 0.3f);
    return Scaled(std::move(out), velocity);
}

std::vector<float> Instruments::Kalimba(float midi, float velocity) {
    const float f = Hz(midi);
    std::vector<float> out = Partial(Wave::SINE, f, 0.35f).Render();
    Layer(out, Partial(Wave::SINE, f * 5.4f, 0.04f).Render(),
          0.18f);  // the tine's metallic partial
    Layer(out, Partial(Wave::TRIANGLE, f * 2, 0.12f).Render(), 0.12f);
    return Scaled(std::move(out), velocity);
}

std::vector<float> Instruments::Flute(float midi, float hold) {
    const float f = Hz(midi);
    Voice tone = Voice::Held(Wave::TRIANGLE, {f, f, 0}, 0.05f, 0.4f, 0.75f, 0.12f, hold)
                     .Filtered(Filter::Mode::LOW, {f * 5, f * 5, 0});
    tone.vibratoDepth = 0.15f;
    tone.vibratoRate = 5.2f;
    std::vector<float> out = tone.Render();
    // Copied from the finished tone, so the breath shares its envelope and hold and starts and
    // ends with the note.
    Voice breath = tone;
    breath.noise = 1;
    breath.vibratoDepth = 0;
    Layer(out, breath.Filtered(Filter::Mode::BAND, {f * 2, f * 2, 0}).Render(), 0.05f);
    return out;
}

std::vector<float> Instruments::Bass(float midi, float hold) {
    const float f = Hz(midi);
    Voice body = Voice::Held(Wave::TRIANGLE, {f, f, 0}, 0.006f, 0.25f, 0.35f, 0.08f, hold)
                     .Filtered(Filter::Mode::LOW, {f * 6, f * 2.5f, 0.2f});
    std::vector<float> out = body.Render();
    // Despite its name this plays at the same pitch as the body. As an unfiltered sine it keeps
    // the fundamental firm while the body's filter closes from 6 to 2.5 times the pitch.
    Voice sub = body;
    sub.wave = Wave::SINE;
    sub.filtered = false;
    Layer(out, sub.Render(), 0.6f);
    return out;
}

std::vector<float> Instruments::Pad(float midi, float hold) {
    const float f = Hz(midi);
    std::vector<float> out;
    // Two slightly detuned saws, softened, make a warm slow swell.
    for (const float detune : {0.997f, 1.003f}) {
        // The pair beats slowly: at 220 Hz the saws run at 219.34 and 220.66 Hz, about 1.3 beats a
        // second. A gain of 0.5 each keeps their sum near the level of one.
        const float hz = f * detune;
        Layer(out,
              Voice::Held(Wave::SAW, {hz, hz, 0}, 0.35f, 1.0f, 0.8f, 0.5f, hold)
                  .Filtered(Filter::Mode::LOW, {f * 2.2f, f * 2.2f, 0})
                  .Render(),
              0.5f);
    }
    return out;
}

std::vector<float> Instruments::Bell(float midi, float velocity) {
    const float f = Hz(midi);
    std::vector<float> out = Partial(Wave::SINE, f, 0.35f).Render();
    // The ratios are not whole numbers, which makes the sound metallic rather than string-like.
    Layer(out, Partial(Wave::SINE, f * 2.76f, 0.18f).Render(), 0.35f);
    Layer(out, Partial(Wave::SINE, f * 5.4f, 0.08f).Render(), 0.2f);
    Layer(out, Partial(Wave::SINE, f * 8.9f, 0.04f).Render(), 0.1f);
    return Scaled(std::move(out), velocity);
}

std::vector<float> Instruments::Kick(float velocity) {
    // The fast drop from 150 to 48 Hz gives the punch, and the faint noise strike adds the click
    // of the beater.
    std::vector<float> out = Voice::Struck(Wave::SINE, {150, 48, 0.12f}, 0.001f, 0.16f).Render();
    Layer(out, Strike(1800, 0.004f, 3).Render(), 0.15f);
    return Scaled(std::move(out), velocity);
}

std::vector<float> Instruments::Bongo(bool high, float velocity) {
    const float f = high ? 430.0f : 285.0f;
    // The pitch starts a quarter above f and settles within 30 ms, like a struck skin: the high
    // drum goes from 537.5 to 430 Hz.
    std::vector<float> out =
        Voice::Struck(Wave::SINE, {f * 1.25f, f, 0.03f}, 0.001f, 0.09f).Render();
    Layer(out, Partial(Wave::SINE, f * 1.6f, 0.03f).Render(), 0.25f);
    Layer(out, Strike(f * 6, 0.006f, high ? 11u : 13u).Render(), 0.35f);
    return Scaled(std::move(out), velocity);
}

std::vector<float> Instruments::Shaker(float velocity, unsigned seed) {
    return Scaled(Voice::Burst(Filter::Mode::HIGH, {5500, 5500, 0}, 0.03f, seed).Render(),
                  velocity);
}

std::vector<float> Instruments::WoodBlock(float hertz, float velocity) {
    // A shorter attack than Partial's default and a very quick decay make a dry click with just a
    // hint of pitch.
    std::vector<float> out = Partial(Wave::SINE, hertz, 0.025f, 0.0008f).Render();
    Layer(out, Partial(Wave::SINE, hertz * 2.3f, 0.012f).Render(), 0.3f);
    Layer(out, Strike(hertz * 1.5f, 0.003f, 5).Render(), 0.4f);
    return Scaled(std::move(out), velocity);
}

}  // namespace sound
