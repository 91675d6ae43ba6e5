#pragma once

#include <cmath>

namespace art {

// Deterministic pseudo-random numbers for hand-made looking detail (twigs, speckles, tufts): the
// same on every start and at every scale, which a seeded generator shared with the game is not.
class Jitter {
  public:
    static float At(int i) {
        const float x = std::sin(float(i) * 12.9898f + 4.1414f) * 43758.5453f;
        return x - std::floor(x);
    }
    static float Signed(int i) { return At(i) * 2 - 1; }
};

}  // namespace art
