/*
 * Mixes each clip from synthesised voices and instrument notes, added to an empty track at a start
 * time in seconds with a gain. Layers may overlap freely and nothing is levelled here, so the
 * gains only set the balance inside a clip. Noise seeds are fixed numbers, and loop indices drive
 * pitch, timing and placement, which gives variety without random state. Crack and Pentatonic are
 * the building blocks that several clips share.
 */
#include "app/sound/Effects.h"

#include <algorithm>

#include "app/sound/Instruments.h"
#include "app/sound/Voice.h"

namespace sound {

using Wave = Oscillator::Wave;

namespace {

// Notes of the major pentatonic scale above a root, by step.
int Pentatonic(int root, int step) {
    // Step must not be negative, as it indexes the table. Whole groups of five steps become
    // octaves: step 7 is one octave plus DEGREES[2], so root + 16.
    constexpr int DEGREES[5] = {0, 2, 4, 7, 9};
    return root + 12 * (step / 5) + DEGREES[step % 5];
}

}  // namespace

// An egg shell giving way: a sharp crack, a hollow pop and a scatter of tiny shell ticks.
void Effects::Crack(Track& track, double at, float size, unsigned seed) {
    // Size stretches the noise and the pop and divides the pop's pitch, so bigger eggs sound
    // deeper: at 1.2 the pop starts at 350 Hz, at 0.85 near 494 Hz. It must be above zero.
    track.Add(Voice::Burst(Filter::Mode::HIGH, {3000, 1500, 0.05f}, 0.018f * size, seed).Render(),
              at, 0.55f);
    track.Add(
        Voice::Struck(Wave::SINE, {420 / size, 140 / size, 0.08f}, 0.001f, 0.05f * size).Render(),
        at, 0.8f);
    for (int i = 0; i < 6; ++i) {
        // The seed scatters the ticks between 1800 and 3880 Hz. With seed 3 the first two land on
        // 2580 and 3620 Hz.
        const float hz = 1800 + 260 * float((seed * 7 + unsigned(i) * 13) % 9);
        // The jitter is at most 8 ms against a 22 ms spacing, so the ticks keep their order while
        // sounding uneven.
        const double when = at + 0.012 + 0.022 * i + 0.004 * ((seed + unsigned(i)) % 3);
        track.Add(Voice::Struck(Wave::SINE, {hz, hz * 0.9f, 0.02f}, 0.0005f, 0.012f).Render(), when,
                  0.25f - 0.03f * float(i), float(i % 3 - 1) * 0.5f);
    }
}

Track Effects::Button() {
    Track t;
    t.Add(Voice::Struck(Wave::SINE, {520, 780, 0.03f}, 0.001f, 0.03f).Render(), 0, 0.8f);
    t.Add(Instruments::WoodBlock(1250, 0.6f), 0, 0.5f);
    return t;
}

Track Effects::Shoot() {
    Track t;
    t.Add(Voice::Struck(Wave::TRIANGLE, {260, 1100, 0.12f}, 0.004f, 0.045f).Render(), 0, 0.7f);
    t.Add(Voice::Burst(Filter::Mode::BAND, {900, 5000, 0.12f}, 0.04f, 21, 1.5f).Render(), 0, 0.6f);
    return t;
}

Track Effects::Collision() {
    Track t;
    t.Add(Instruments::Bongo(true, 0.9f), 0, 0.8f);
    t.Add(Instruments::WoodBlock(640, 0.7f), 0, 0.5f);
    return t;
}

Track Effects::Explose() {
    Track t;
    Crack(t, 0, 1.0f, 3);
    // A smaller, higher second crack with its own seed, 45 ms later, so it reads as another break
    // and not as an echo.
    Crack(t, 0.045, 0.85f, 8);
    return t;
}

Track Effects::EggExplose() {
    Track t;
    Crack(t, 0, 0.9f, 5);
    // The bonus pours out: a quick glittering run up.
    for (int i = 0; i < 5; ++i) {
        // Steps 0 to 4 give notes 84, 86, 88, 91 and 93, the last starting at 0.26 s.
        t.Add(Instruments::Bell(float(Pentatonic(84, i)), 0.8f), 0.06 + 0.05 * i, 0.4f,
              float(i - 2) * 0.3f);
    }
    return t;
}

Track Effects::EggNewExplose() {
    Track t;
    Crack(t, 0, 1.2f, 9);
    // A magic swirl rising under a falling-then-rising bell figure.
    const Voice swirl = Voice::Held(Wave::SAW, {300, 1200, 0.45f}, 0.03f, 0.12f, 0, 0.01f, 0.45f)
                            .Filtered(Filter::Mode::BAND, {600, 4000, 0.45f}, 2.5f);
    t.Add(swirl.Render(), 0.02, 0.3f);
    const int figure[] = {91, 88, 84, 88, 91, 96};
    for (int i = 0; i < 6; ++i) {
        // Starts are 60 ms apart, so the sixth note enters at 0.35 s, while the swirl, held for
        // 0.45 s, is still sounding.
        t.Add(Instruments::Bell(float(figure[i]), 0.8f), 0.05 + 0.06 * i, 0.4f,
              i % 2 == 0 ? -0.4f : 0.4f);
    }
    return t;
}

Track Effects::Bomb() {
    Track t;
    // The blast has three layers: a bright noise snap, a sine dropping from 110 to 32 Hz for the
    // thump, and low noise whose filter closes over 0.9 s for the rumble.
    t.Add(Voice::Burst(Filter::Mode::HIGH, {2500, 800, 0.05f}, 0.03f, 31).Render(), 0, 0.8f);
    t.Add(Voice::Struck(Wave::SINE, {110, 32, 0.5f}, 0.002f, 0.22f).Render(), 0, 1.0f);
    Voice rumble = Voice::Burst(Filter::Mode::LOW, {1400, 120, 0.9f}, 0.3f, 37, 0.9f);
    t.Add(rumble.Render(), 0.01, 1.1f);
    // Debris pattering down after the blast.
    for (int i = 0; i < 7; ++i) {
        // The i % 3 term in the start time makes the gaps 90, 90 and 30 ms in turn, so the debris
        // doesn't tick like a clock. Each piece has its own seed.
        t.Add(Voice::Burst(Filter::Mode::BAND, {1200.0f + 300 * float(i % 4), 900, 0.05f}, 0.015f,
                           40u + unsigned(i))
                  .Render(),
              0.18 + 0.07 * i + 0.02 * (i % 3), 0.25f, float(i % 3 - 1) * 0.6f);
    }
    return t;
}

Track Effects::StartGame() {
    Track t;
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        t.Add(Instruments::Marimba(float(run[i])), 0.11 * i, 0.6f, float(i) * 0.2f - 0.3f);
        t.Add(Instruments::Bongo(i % 2 == 0, 0.5f), 0.11 * i, 0.25f);
    }
    // The chord lands at 0.46 s, just after the 0.44 s where a fifth note of the run would fall, a
    // slight delay that sets it apart.
    for (const int note : {84, 88, 91}) {
        t.Add(Instruments::Bell(float(note), 0.7f), 0.46, 0.3f);
        t.Add(Instruments::Marimba(float(note - 12), 0.8f), 0.46, 0.3f);
    }
    t.Add(Instruments::Kick(), 0.46, 0.5f);
    return t;
}

Track Effects::GameOver() {
    Track t;
    // A slow sinking line, the last note drooping with a sigh.
    const int line[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float hz = Instruments::Hz(float(line[i]));
        // A sweep with equal ends holds its pitch, so the first three notes stay level and only
        // the fourth bends, from about 330 to 302 Hz.
        const Sweep droop{hz, last ? hz * 0.917f : hz,
                          last ? 0.9f : 0};  // down a semitone and a half
        // The first three notes are held for 0.26 s of their 0.32 s slot, leaving room for the
        // release before the next one.
        Voice v =
            Voice::Held(Wave::SQUARE, droop, 0.02f, 0.3f, 0.7f, last ? 0.25f : 0.06f,
                        last ? 0.9f : 0.26f)
                .Filtered(Filter::Mode::LOW, {1300, last ? 400.0f : 900.0f, last ? 0.9f : 0.25f});
        v.vibratoDepth = last ? 0.35f : 0;
        v.vibratoRate = 6;
        t.Add(v.Render(), 0.32 * i, 0.45f);
        t.Add(Instruments::Marimba(float(line[i] - 12), 0.7f), 0.32 * i, 0.35f);
    }
    return t;
}

Track Effects::AlertGameOver() {
    Track t;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 2; ++k) {
            const float hz = k == 0 ? 988.0f : 740.0f;
            const Voice beep =
                Voice::Held(Wave::SQUARE, {hz, hz, 0}, 0.004f, 0.06f, 0.5f, 0.015f, 0.1f)
                    .Filtered(Filter::Mode::LOW, {2200, 2200, 0});
            // The two loops give eight evenly spaced beeps, 0.125 s apart, alternating high and
            // low. The 0.1 s hold leaves a short gap between them.
            t.Add(beep.Render(), 0.25 * i + 0.125 * k, 0.4f);
        }
    }
    return t;
}

Track Effects::AlertNewBall() {
    Track t;
    const int chime[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i) {
        t.Add(Instruments::Bell(float(chime[i])), 0.15 * i, 0.5f, float(i - 1) * 0.3f);
        t.Add(Instruments::Kalimba(float(chime[i] - 12), 0.7f), 0.15 * i, 0.35f);
    }
    return t;
}

Track Effects::Time() {
    Track t;
    for (int i = 0; i < 6; ++i) {
        t.Add(Instruments::WoodBlock(i % 2 == 0 ? 1500.0f : 1100.0f), 0.16 * i, 0.8f,
              i % 2 == 0 ? -0.25f : 0.25f);
    }
    return t;
}

Track Effects::Tick() {
    Track t;
    t.Add(Instruments::WoodBlock(2100, 0.8f), 0, 0.8f);
    return t;
}

Track Effects::Combo(int level) {
    // The clamp keeps the gap positive and the note count bounded for whatever level comes in.
    const int n = std::clamp(level, 1, 7);
    Track t;
    const int root = 67 + 2 * n;  // each level a step higher
    const int notes = 3 + n;
    // Higher levels play more notes but faster: level 1 has 4 notes 71 ms apart, level 7 has 10
    // notes 47 ms apart.
    const double gap = 0.075 - 0.004 * n;
    for (int i = 0; i < notes; ++i) {
        const int note = Pentatonic(root, i);
        t.Add(Instruments::Marimba(float(note), 0.8f), gap * i, 0.5f, float(i % 3 - 1) * 0.3f);
        if (n >= 3) {
            t.Add(Instruments::Bell(float(note + 12), 0.5f), gap * i, 0.12f + 0.03f * float(n));
        }
    }
    // This is where the next note of the run would fall, so the chord arrives in time without a
    // rest.
    const double hit = gap * notes;
    for (const int step : {0, 2, 4}) {  // the landing chord
        t.Add(Instruments::Bell(float(Pentatonic(root + 12, step)), 0.8f), hit, 0.3f);
        t.Add(Instruments::Kalimba(float(Pentatonic(root, step)), 0.8f), hit, 0.3f);
    }
    t.Add(Instruments::Kick(0.8f), hit, 0.4f);
    if (n >= 5) {  // sparkles over the top
        for (int i = 0; i < n; ++i) {
            // Stepping by 3 modulo 7 visits steps 0, 3, 6, 2, 5, 1, 4, so no sparkle repeats even
            // at level 7.
            t.Add(Instruments::Bell(float(Pentatonic(root + 24, (i * 3) % 7)), 0.5f),
                  hit + 0.05 * i, 0.15f, i % 2 == 0 ? -0.6f : 0.6f);
        }
    }
    if (n >= 6) {  // and a drum roll under the run
        // Two hits to each note of the run; the last falls half a gap before the chord.
        for (int i = 0; i < notes * 2; ++i) {
            t.Add(Instruments::Bongo(i % 2 == 0, 0.5f), gap * 0.5 * i, 0.2f);
        }
    }
    return t;
}

}  // namespace sound
