#include "app/sound/Tune.h"

#include <string>

#include "app/sound/Echo.h"
#include "app/sound/Instruments.h"

namespace sound {

namespace {

struct Note {
    float at;      // in eighths from the start of its bar
    float length;  // in eighths
    int midi;
};

struct Chord {
    int root;  // bass note
    int notes[3];
};

// One chord a bar: I vi IV V twice, then IV V iii vi, IV V I V to turn back to the top.
constexpr Chord CHORDS[Tune::BARS] = {
    {36, {60, 64, 67}}, {33, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {36, {60, 64, 67}}, {33, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {55, 59, 64}}, {33, {57, 60, 64}},
    {41, {57, 60, 65}}, {43, {55, 59, 62}}, {36, {60, 64, 67}}, {43, {55, 59, 62}},
};

// The tune's first half, on marimba: a phrase and its answer.
const std::vector<Note> PHRASE_A[8] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 81}, {4, 1, 79}, {5, 1, 76}, {6, 2, 74}},
    {{0, 1, 72}, {1, 1, 76}, {2, 3, 81}, {5, 1, 79}, {6, 2, 76}},
    {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 1, 81}, {5, 1, 79}, {6, 2, 77}},
    {{0, 2, 74}, {2, 2, 79}, {4, 1, 83}, {5, 1, 81}, {6, 2, 79}},
    {{0, 1, 79}, {1, 1, 76}, {2, 2, 72}, {4, 1, 74}, {5, 1, 76}, {6, 2, 79}},
    {{0, 2, 81}, {2, 1, 84}, {3, 1, 81}, {4, 2, 79}, {6, 2, 76}},
    {{0, 1, 77}, {1, 1, 79}, {2, 1, 81}, {3, 1, 84}, {4, 2, 86}, {6, 1, 84}, {7, 1, 81}},
    {{0, 3, 79}, {3, 1, 74}, {4, 3, 76}},
};

// The second half, on flute: longer notes, a calmer answer.
const std::vector<Note> PHRASE_B[8] = {
    {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 77}, {4, 4, 74}},
    {{0, 2, 76}, {2, 2, 79}, {4, 2, 83}, {6, 2, 79}},
    {{0, 4, 81}, {4, 2, 84}, {6, 2, 83}},
    {{0, 2, 81}, {2, 2, 77}, {4, 4, 84}},
    {{0, 2, 83}, {2, 2, 86}, {4, 2, 83}, {6, 2, 79}},
    {{0, 2, 84}, {2, 1, 79}, {3, 1, 76}, {4, 2, 79}, {6, 2, 76}},
    {{0, 2, 74}, {2, 1, 76}, {3, 1, 74}, {4, 2, 71}},
};

double At(int bar, float eighth) {
    return (bar * 8 + eighth) * Tune::EIGHTH;
}

std::string Key(const char* instrument, float a, float b = 0) {
    return std::string(instrument) + ' ' + std::to_string(a) + ' ' + std::to_string(b);
}

}  // namespace

void Tune::Melody(Score& melody) {
    for (int bar = 0; bar < 8; ++bar) {
        for (const Note& n : PHRASE_A[bar]) {
            const float midi = float(n.midi);
            melody.Strike(
                Key("marimba", midi), [=] { return Instruments::Marimba(midi, 0.9f); },
                At(bar, n.at), 0.55f, -0.15f);
        }
        for (const Note& n : PHRASE_B[bar]) {
            const float midi = float(n.midi), hold = float(n.length * EIGHTH) * 0.9f;
            melody.Strike(
                Key("flute", midi, hold), [=] { return Instruments::Flute(midi, hold); },
                At(bar + 8, n.at), 0.42f, 0.15f);
        }
    }
}

void Tune::Chords(Score& band) {
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = CHORDS[bar];
        // Kalimba on beats two and four, strummed a little; a pad under the second half.
        for (const float beat : {2.0f, 6.0f}) {
            for (int k = 0; k < 3; ++k) {
                const float midi = float(c.notes[k]);
                band.Strike(
                    Key("kalimba", midi), [=] { return Instruments::Kalimba(midi, 0.8f); },
                    At(bar, beat) + 0.012 * k, 0.16f, float(k - 1) * 0.35f);
            }
        }
        if (bar >= 8) {
            for (const int note : c.notes) {
                const float midi = float(note);
                band.Strike(
                    Key("pad", midi), [=] { return Instruments::Pad(midi, float(7 * EIGHTH)); },
                    At(bar, 0), 0.05f, 0);
            }
        }
        // Bass: root, a pickup, the fifth, the root again.
        const Note bass[] = {
            {0, 2.5f, c.root}, {3, 0.8f, c.root}, {4, 1.5f, c.root + 7}, {6, 1.5f, c.root + 12}};
        for (const Note& n : bass) {
            const float midi = float(n.midi), hold = float(n.length * EIGHTH);
            band.Strike(
                Key("bass", midi, hold), [=] { return Instruments::Bass(midi, hold); },
                At(bar, n.at), 0.5f, 0);
        }
    }
}

void Tune::Drums(Score& band) {
    const auto kick = [&](float velocity, double at) {
        band.Strike(
            Key("kick", velocity), [=] { return Instruments::Kick(velocity); }, at, 0.5f);
    };
    const auto bongo = [&](bool high, float velocity, double at, float pan) {
        band.Strike(
            Key(high ? "high bongo" : "low bongo", velocity),
            [=] { return Instruments::Bongo(high, velocity); }, at, 0.28f, pan);
    };
    for (int bar = 0; bar < BARS; ++bar) {
        kick(1, At(bar, 0));
        kick(0.8f, At(bar, 4));
        for (int e = 0; e < 8; ++e) {
            // Four different grains of noise are enough to keep the shaker from sounding looped.
            const float velocity = e % 2 == 1 ? 1.0f : 0.55f;
            const unsigned grain = unsigned(e % 4 + 1);
            band.Strike(
                Key("shaker", velocity, float(grain)),
                [=] { return Instruments::Shaker(velocity, grain); }, At(bar, float(e)), 0.12f,
                0.4f);
        }
        bongo(false, 0.8f, At(bar, 2), -0.3f);
        bongo(true, 0.6f, At(bar, 3), -0.3f);
        bongo(true, 0.4f, At(bar, 3.5f), -0.3f);
        bongo(false, 0.8f, At(bar, 6), -0.3f);
        bongo(true, 0.6f, At(bar, 7), -0.3f);
        if (bar == BARS - 1) {  // a roll back into the top
            for (const float e : {6.5f, 7.25f, 7.5f, 7.75f}) {
                bongo(e > 7.4f, 0.55f, At(bar, e), 0.2f);
            }
        }
    }
}

Track Tune::Background() {
    // One track for the whole mix: the echo is applied to the melody alone, before the band is
    // added over it, so a second track of half a minute is never needed next to it.
    Track mix(LENGTH);
    mix.MakeRoom(LENGTH + RING_OUT);
    Score score;
    Melody(score);
    score.Play(mix);
    Echo::Apply(mix, 3 * EIGHTH, 0.32f, 0.45f);
    Chords(score);
    Drums(score);
    score.Play(mix);
    mix.Wrap(LENGTH);
    return mix;
}

}  // namespace sound
