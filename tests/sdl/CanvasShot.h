#pragma once

#include <string>

#include "app/art/Rgba.h"
#include "sdl/RgbImage.h"

namespace sdl_test {

// A screenshot of the game read in the design canvas's units (720 x 1280, origin at the centre,
// y up), letterboxed into the window the way the camera fits it, so that a test samples where
// the scene builders place things.
class CanvasShot {
  public:
    // Empty (Width() == 0) with the reason in error when the file cannot be read.
    CanvasShot(const std::string& pngPath, std::string& error);

    int Width() const { return image.Width(); }
    int Height() const { return image.Height(); }
    // The mean colour of the square of side 2 * radius around a canvas point.
    Rgb Mean(float x, float y, float radius) const;
    // The share (0..1) of that square's pixels within tolerance of a colour.
    float Share(float x, float y, float radius, Rgb colour, int tolerance) const;
    // Which of the six egg colours the middle of an egg at a canvas point is nearest to.
    int EggAt(float x, float y) const;

    static Rgb Of(art::Rgba colour);

  private:
    int PixelX(float x) const;
    int PixelY(float y) const;

    RgbImage image;
    float scale = 0;  // pixels per canvas unit
};

}  // namespace sdl_test
