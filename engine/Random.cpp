/*
 * Steps one 64-bit state linearly and scrambles its old value into 32 bits, from which the bounded
 * and float draws are derived. Below may take more than one draw and an empty Range takes none, so
 * a replay needs the same calls with the same arguments in the same order.
 */
#include "engine/Random.h"

namespace engine {

namespace {
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr std::uint64_t INCREMENT = 1442695040888963407ULL;
}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    NextUint32();
    state_ += seed;
    NextUint32();
}

std::uint32_t Random::NextUint32() {
    const std::uint64_t old = state_;
    state_ = old * MULTIPLIER + INCREMENT;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined in C++, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: unbiased, one draw in the common case.
    std::uint64_t m = std::uint64_t(NextUint32()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // The subtraction wraps, so this is 2^32 mod bound: for a bound of 6 it is 4, and a low
        // half under 4 is drawn again.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = std::uint64_t(NextUint32()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - minInclusive);
    return static_cast<int>(std::int64_t(minInclusive) + Below(span));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    const std::uint64_t span = std::uint64_t(std::int64_t(maxInclusive) - minInclusive) + 1;
    // The full int range spans 2^32, one more than Below can take, but there any raw draw is
    // already uniform.
    if (span > 0xFFFFFFFFull)
        return static_cast<int>(NextUint32());
    return static_cast<int>(std::int64_t(minInclusive) + Below(static_cast<std::uint32_t>(span)));
}

float Random::Value() {
    return float(NextUint32() / 4294967295.0);
}

}  // namespace engine
