#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Bitmap.h"

namespace engine {

// Pixels to paint into that someone else owns: a bitmap's, or a texture's own memory, whose
// rows may be longer than the picture (stride, in pixels). Same pixel format as Bitmap.
struct BitmapView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    BitmapView() = default;
    BitmapView(std::uint32_t* p, int w, int h, int s) : pixels(p), width(w), height(h), stride(s) {}
    // A view of the whole bitmap, which must outlive it.
    BitmapView(Bitmap& bitmap)  // NOLINT(google-explicit-constructor): any bitmap paints as one
        : pixels(bitmap.pixels.data()),
          width(bitmap.width),
          height(bitmap.height),
          stride(bitmap.width) {}

    std::uint32_t& At(int x, int y) const { return pixels[std::size_t(y) * stride + x]; }
};

}  // namespace engine
