#pragma once

namespace sound {

// A band-limited oscillator: square and saw edges are smoothed with polyBLEP, so high notes do not
// alias into the whistle that raw digital edges make. Frequency may change every sample.
class Oscillator {
  public:
    enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

    explicit Oscillator(Wave wave, float phase = 0) : wave_(wave), phase_(phase) {}
    float Next(float frequency);

  private:
    Wave wave_;
    float phase_;  // 0..1
};

}  // namespace sound
