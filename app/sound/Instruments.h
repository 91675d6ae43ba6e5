#pragma once

#include <vector>

namespace sound {

// The instruments of the game's sounds and music, each a few voices summed: mallets and plucks
// for melodies, a soft bass, hand drums for a jungle feel, bells for rewards. Pitches are MIDI
// note numbers (60 is middle C) so tunes can be written as notes.
class Instruments {
  public:
    static float Hz(float midi);

    static std::vector<float> Marimba(float midi, float velocity = 1);
    static std::vector<float> Kalimba(float midi, float velocity = 1);
    static std::vector<float> Flute(float midi, float hold);
    static std::vector<float> Bass(float midi, float hold);
    static std::vector<float> Pad(float midi, float hold);
    static std::vector<float> Bell(float midi, float velocity = 1);
    static std::vector<float> Kick(float velocity = 1);
    static std::vector<float> Bongo(bool high, float velocity = 1);
    static std::vector<float> Shaker(float velocity = 1, unsigned seed = 7);
    static std::vector<float> WoodBlock(float hertz, float velocity = 1);

    // Adds b into a (growing a if needed), scaled, starting `offset` seconds in.
    static void Layer(std::vector<float>& a, const std::vector<float>& b, float gain = 1,
                      float offset = 0);
};

}  // namespace sound
