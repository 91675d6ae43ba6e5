#pragma once

#include <algorithm>
#include <functional>

namespace TROX {

// The curves the motion effects are shaped with, on 0..1.
class Easing {
  public:
    using Curve = std::function<float(float)>;

    static float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
    static float Linear(float t) { return t; }
    // Slow at both ends; applied to the unclamped ratio, so a step past the end stays close to 1.
    static float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
    static float Smoothstep(float t) { return t * t * (3 - 2 * t); }
    // Fast start, soft landing.
    static float EaseOutCubic(float t) {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
};

}  // namespace TROX
