#pragma once

#include <cstdint>

namespace art {

// A straight (not premultiplied) colour in 0..1, the currency of the painters.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    constexpr Rgba Mix(Rgba o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Towards white or black keeping the alpha, for the light and shade of one base colour.
    constexpr Rgba Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    constexpr Rgba Darker(float t) const { return Mix({0, 0, 0, a}, t); }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace art
