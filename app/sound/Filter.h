#pragma once

namespace sound {

// A state-variable filter (the trapezoidal, zero-delay form), stable while its cutoff moves every
// sample, which the sweeps of the effects need.
class Filter {
  public:
    enum class Mode { LOW, BAND, HIGH };

    Filter(Mode mode, float cutoff, float resonance = 0.7f);
    void SetCutoff(float hertz);
    float Process(float input);

  private:
    Mode mode_;
    float k_;  // damping, 1 / Q
    float g_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace sound
