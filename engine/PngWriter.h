#pragma once

#include <string>

#include "engine/Bitmap.h"

namespace engine {

// Writes a bitmap as an 8-bit RGBA PNG without an image library: the image data goes in zlib
// "stored" blocks (no compression), which every decoder reads. Meant for screenshots and sheets,
// where size does not matter.
class PngWriter {
  public:
    static bool Write(const std::string& path, const Bitmap& bitmap);
    static std::string Encode(const Bitmap& bitmap);
};

}  // namespace engine
