#pragma once

#include <cstdint>

namespace engine {

// A seedable random source (PCG32): the rules draw from one, the presentation from another. A
// seed plus an input script replays a game exactly, on any platform, because nothing here depends
// on the standard library's distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return seed_; }

    std::uint32_t NextUint32();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [minInclusive, maxInclusive]; requires min <= max.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }

  private:
    std::uint32_t Below(std::uint32_t bound);  // uniform in [0, bound), bound > 0

    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

}  // namespace engine
