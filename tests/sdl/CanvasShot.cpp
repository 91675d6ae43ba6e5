/*
 * Turns canvas points into image pixels and samples the colours there. The constructor derives one
 * scale from the image's size, and the samplers place their squares through PixelX and PixelY with
 * it.
 */
#include "sdl/CanvasShot.h"

#include <algorithm>
#include <cmath>

#include "app/art/Palette.h"
#include "engine/Camera.h"

namespace sdl_test {

namespace {

constexpr float EGG_SAMPLE_RADIUS = 8;  // canvas units: well inside an egg's 66

}  // namespace

CanvasShot::CanvasShot(const std::string& pngPath, std::string& error) : image(pngPath, error) {
    // The smaller ratio fits the whole canvas and leaves bars on the other axis. A 540 x 960 image
    // gives 0.75 both ways.
    scale = std::min(image.Width() / engine::Camera::DESIGN_WIDTH,
                     image.Height() / engine::Camera::DESIGN_HEIGHT);
}

int CanvasShot::PixelX(float x) const {
    return int(std::lround(image.Width() / 2.0f + x * scale));
}

int CanvasShot::PixelY(float y) const {
    // Canvas y points up and image rows run down, hence the minus: in a 960 high image y = 100 is
    // row 480 - 75 = 405.
    return int(std::lround(image.Height() / 2.0f - y * scale));
}

Rgb CanvasShot::Mean(float x, float y, float radius) const {
    return image.Mean(PixelX(x), PixelY(y), std::max(1, int(radius * scale)));
}

float CanvasShot::Share(float x, float y, float radius, Rgb colour, int tolerance) const {
    const int r = std::max(1, int(radius * scale)), cx = PixelX(x), cy = PixelY(y);
    int near = 0, all = 0;
    for (int py = std::max(0, cy - r); py <= std::min(image.Height() - 1, cy + r); ++py) {
        for (int px = std::max(0, cx - r); px <= std::min(image.Width() - 1, cx + r); ++px) {
            near += image.At(px, py).Near(colour, tolerance);
            ++all;
        }
    }
    // No pixel is counted when the square lies wholly outside the image or the image is empty.
    return all == 0 ? 0 : float(near) / float(all);
}

// Some colour is returned even where no egg lies; on a tie the lower index wins.
int CanvasShot::EggAt(float x, float y) const {
    const Rgb sample = Mean(x, y, EGG_SAMPLE_RADIUS);
    int best = 0;
    for (int i = 1; i < art::Palette::EGG_COLOURS; ++i) {
        if (sample.SquaredDistance(Of(art::Palette::EGG[i])) <
            sample.SquaredDistance(Of(art::Palette::EGG[best]))) {
            best = i;
        }
    }
    return best;
}

Rgb CanvasShot::Of(art::Rgba colour) {
    return {int(colour.r * 255 + 0.5f), int(colour.g * 255 + 0.5f), int(colour.b * 255 + 0.5f)};
}

}  // namespace sdl_test
