/*
 * Checks the drawing surface numerically, against areas and colours worked out by hand. A Canvas
 * wraps a Bitmap with a scale: Shape turns a Path into a Mask of coverage values, which can be
 * combined or blurred, while Fill writes colour straight into the bitmap. The first three tests
 * add up masks, and the last two read pixels back after filling. The scale is 1 throughout, so
 * path units and pixels coincide.
 */
#include "app/art/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using art::Canvas;
using art::Mask;
using art::Path;
using art::Rgba;

// Sums the coverage, where a fully covered pixel counts 1 and a half covered one 0.5. At scale 1
// the total is the shape's area in path units.
double Area(const Mask& mask) {
    double sum = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            sum += mask.Row(y)[x];
        }
    }
    return sum;
}

// Coverage is exact area: shapes of known area, at awkward sub-pixel positions, part off the
// canvas.
TEST(Canvas, CoverageAddsUpToTheAreaOfTheShape) {
    engine::Bitmap bitmap(100, 100);
    const Canvas canvas(bitmap, 1);
    // The expected areas count only what lies on the canvas: the 40 x 20 rectangle that starts at
    // x = -20 keeps half of its 800. The sliver is 0.25 high at both ends over a width of 90.5,
    // giving 22.625.
    const struct {
        const char* what;
        Path path;
        double area;
    } cases[] = {
        {"unit-aligned square", Path::Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}}), 400},
        {"offset square",
         Path::Polygon({{10.3f, 10.7f}, {30.3f, 10.7f}, {30.3f, 30.7f}, {10.3f, 30.7f}}), 400},
        {"thin sliver",
         Path::Polygon({{5.2f, 50}, {95.7f, 50.4f}, {95.7f, 50.65f}, {5.2f, 50.25f}}), 90.5 * 0.25},
        {"triangle", Path::Polygon({{20, 60}, {80, 62.5f}, {33.3f, 97.1f}}),
         0.5 * std::fabs(60.0 * 37.1 - 13.3 * 2.5)},
        {"circle", Path::Circle({50.4f, 49.8f}, 20), 3.14159265 * 400},
        {"half off the left edge", Path::Polygon({{-20, 10}, {20, 10}, {20, 30}, {-20, 30}}), 400},
        {"wholly outside", Path::Circle({-50, -50}, 10), 0},
    };
    for (const auto& c : cases) {
        // The fixed 0.05 gives the shape with zero area some tolerance; for an area of 400 the
        // total allowance is 0.85.
        EXPECT_NEAR(Area(canvas.Shape(c.path)), c.area, 0.002 * c.area + 0.05) << c.what;
    }
}

TEST(Canvas, OverlappingContoursFormAUnionWhateverTheirWinding) {
    engine::Bitmap bitmap(60, 60);
    const Canvas canvas(bitmap, 1);
    Path both = Path::Polygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
    both.Add(Path::Polygon({{20, 50}, {50, 50}, {50, 20}, {20, 20}}));  // the other way round
    // The squares share 20 x 20 units, so a union covers 1400. If opposite windings cancelled out,
    // the overlap would vanish and leave 1000.
    EXPECT_NEAR(Area(canvas.Shape(both)), 900 + 900 - 400, 0.01);
    const Mask a = canvas.Shape(Path::Circle({30, 30}, 15)),
               b = canvas.Shape(Path::Circle({30, 30}, 10));
    // The small circle lies wholly inside the large one, so subtracting leaves a ring of about 393
    // and intersecting gives back the small circle, about 314.
    EXPECT_NEAR(Area(a.Subtract(b)), 3.14159265 * (225 - 100), 1.0);
    EXPECT_NEAR(Area(a.Intersect(b)), 3.14159265 * 100, 1.0);
}

// A blur moves coverage about without losing or making any, at both blur sizes.
TEST(Canvas, BlurKeepsTheAmountOfCoverage) {
    engine::Bitmap bitmap(200, 200);
    const Canvas canvas(bitmap, 1);
    // The 60 pixels of margin are 7.5 times the largest sigma, so practically no blurred coverage
    // falls off the canvas and the sum can be compared with 80 x 80.
    const Mask square = canvas.Shape(Path::Polygon({{60, 60}, {140, 60}, {140, 140}, {60, 140}}));
    for (const float sigma : {1.5f, 2.5f, 8.0f}) {
        const Mask blurred = square.Blurred(sigma);
        EXPECT_NEAR(Area(blurred), 6400, 6400 * 0.01) << sigma;
        // Pixel 60 is the first inside the left edge, where a Gaussian leaves little more than
        // half coverage. The centre is 40 pixels from the edges, five times the largest sigma, and
        // must stay full.
        EXPECT_LT(blurred.At(60, 100), 0.8f) << "edges soften at " << sigma;
        EXPECT_NEAR(blurred.At(100, 100), 1.0f, 0.01f) << sigma;
    }
}

TEST(Canvas, FillsCompositeOverWhatIsThereInStraightAlpha) {
    engine::Bitmap bitmap(4, 4);
    Canvas canvas(bitmap, 1);
    const Path whole = Path::Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    canvas.Fill(whole, Rgba::Hex(0xFF0000, 0.5f));
    EXPECT_NEAR(double(bitmap.At(1, 1) >> 24), 128, 1);
    EXPECT_NEAR(double((bitmap.At(1, 1) >> 16) & 0xFF), 255, 1)
        << "straight alpha keeps the colour whole";
    // Blue at half strength over half-clear red: alpha becomes 0.75, of which blue supplies 0.5
    // and red 0.25, hence two thirds and one third of the colour.
    canvas.Fill(whole, Rgba::Hex(0x0000FF, 0.5f));
    const std::uint32_t p = bitmap.At(2, 2);
    EXPECT_NEAR(double(p >> 24), 191, 1.5);                 // 0.5 + 0.5 * 0.5
    EXPECT_NEAR(double((p >> 16) & 0xFF), 255 / 3.0, 1.5);  // red keeps a third of the mix
    EXPECT_NEAR(double(p & 0xFF), 255 * 2 / 3.0, 1.5);
    canvas.Fill(whole, Rgba::Hex(0x00FF00));
    // An opaque fill must replace what was below completely, so this comparison is exact.
    EXPECT_EQ(bitmap.At(3, 0), 0xFF00FF00u);
    canvas.Fill(whole, Rgba::Hex(0xFFFFFF, 0.5f));
    EXPECT_NEAR(double((bitmap.At(0, 3) >> 16) & 0xFF), 127.5, 1);  // over an opaque ground
}

TEST(Canvas, GradientsRunBetweenTheirStops) {
    engine::Bitmap bitmap(101, 1);
    Canvas canvas(bitmap, 1);
    // The stops sit on pixel centres: pixel 0 is centred at 0.5 and pixel 100 at 100.5, so the
    // ends hit pure black and white, and pixel 50 is exactly halfway.
    canvas.Fill(art::Paint::Linear({0.5f, 0}, {100.5f, 0},
                                   {{0.0f, Rgba::Hex(0x000000)}, {1.0f, Rgba::Hex(0xFFFFFF)}}));
    EXPECT_NEAR(double(bitmap.At(0, 0) & 0xFF), 0, 1);
    EXPECT_NEAR(double(bitmap.At(50, 0) & 0xFF), 127.5, 1.5);
    EXPECT_NEAR(double(bitmap.At(100, 0) & 0xFF), 255, 1);
}

}  // namespace
