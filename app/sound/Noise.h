#pragma once

#include <cstdint>

namespace sound {

// White noise from a small xorshift generator, seeded so every clip sounds the same on every run.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}

    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) * (2.0f / 4294967295.0f) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

}  // namespace sound
