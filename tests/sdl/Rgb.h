/*
 * Holds a colour in plain ints, so that channel differences can go negative without wrapping, and
 * compares colours by channel or by distance.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace sdl_test {

// A pixel's colour, 0..255 a channel, for sampling screenshots.
struct Rgb {
    int r = 0, g = 0, b = 0;

    // The top byte, alpha, is dropped: 0xFF102030 gives 16, 32, 48.
    static Rgb Of(std::uint32_t argb) {
        return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    }
    bool Near(Rgb o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    // At most 3 * 255 * 255 = 195075; without the root it still ranks colours by nearness.
    int SquaredDistance(Rgb o) const {
        return (r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b);
    }
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

}  // namespace sdl_test
