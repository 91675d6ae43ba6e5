#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An image in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// Art is drawn into these at start-up and handed to the backend as textures.
struct Bitmap {
    struct Size {
        int width = 0;
        int height = 0;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, width * height entries

    Bitmap() = default;
    Bitmap(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace engine
