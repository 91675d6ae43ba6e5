#pragma once

#include <string>
#include <vector>

#include "sdl/Rgb.h"

namespace sdl_test {

// A PNG file's pixels, decoded by ImageMagick (so the decoder is not the writer's twin).
class RgbImage {
  public:
    // Empty (Width() == 0) with the reason in error when the file cannot be read.
    RgbImage(const std::string& pngPath, std::string& error);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const;
    // The mean colour of the square of side 2 * radius + 1 around (x, y), cut to the image.
    Rgb Mean(int x, int y, int radius) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::string rgb_;
};

}  // namespace sdl_test
