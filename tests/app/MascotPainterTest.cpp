#include "app/art/MascotPainter.h"

#include <gtest/gtest.h>

#include "app/art/Canvas.h"

namespace {

int Alpha(std::uint32_t pixel) {
    return int(pixel >> 24);
}

// The desktop icon at the sizes the hicolor theme gets: a solid tile with clear corners, the
// emblem's eggs on it, at the smallest size as at the largest.
TEST(MascotPainter, TheAppIconIsASolidTileWithClearCornersAtEveryInstalledSize) {
    for (const int size : {16, 22, 32, 48, 128, 256}) {
        SCOPED_TRACE(size);
        engine::Bitmap icon(size, size);
        art::Canvas canvas(icon, float(size) / 256);
        art::MascotPainter::AppIcon(canvas);
        // Only the tile's soft shadow may reach the corners.
        EXPECT_LT(Alpha(icon.At(0, 0)), 16);
        EXPECT_LT(Alpha(icon.At(size - 1, 0)), 16);
        EXPECT_EQ(Alpha(icon.At(size / 2, size / 2)), 255);
        EXPECT_EQ(Alpha(icon.At(size / 5, size / 4)), 255);
        // Not one flat colour: the eggs and the nest show on the sky.
        int differing = 0;
        for (const std::uint32_t pixel : icon.pixels)
            differing += (pixel & 0xFFFFFF) != (icon.At(size / 2, size / 8) & 0xFFFFFF);
        EXPECT_GT(differing, size * size / 4);
    }
}

}  // namespace
