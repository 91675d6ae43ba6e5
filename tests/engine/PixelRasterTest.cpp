#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/PixelRaster.h"

namespace {

using engine::PixelRaster;

constexpr std::uint32_t BLUE = 0xFF0000FF, RED = 0xFFFF0000;
constexpr PixelRaster::Tint WHITE{255, 255, 255, 255};

// An 8 x 8 target, blue all over.
struct PixelRasterTest : ::testing::Test {
    std::vector<std::uint32_t> target = std::vector<std::uint32_t>(64, BLUE);
    PixelRaster raster{target.data(), 8, 8, 8};

    std::uint32_t At(int x, int y) const { return target[std::size_t(y) * 8 + x] | 0xFF000000; }
};

// The blends mix four pixels at once, or eight where the processor can: every case below is
// drawn both ways and must come out the same.
struct PixelRasterAtWidth : ::testing::TestWithParam<PixelRaster::Width> {};
INSTANTIATE_TEST_SUITE_P(FourAndWidest, PixelRasterAtWidth,
                         ::testing::Values(PixelRaster::Width::Four, PixelRaster::Width::Widest),
                         [](const auto& width) {
                             return width.param == PixelRaster::Width::Four ? "Four" : "Widest";
                         });

PixelRaster::Image ImageOf(const std::vector<std::uint32_t>& pixels, int width) {
    return {pixels.data(), width, width, int(pixels.size()) / width};
}

// Channel by channel within one step of rounding.
void ExpectNear(std::uint32_t actual, std::uint32_t expected) {
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(int(actual >> shift & 0xFF), int(expected >> shift & 0xFF), 1)
            << std::hex << actual << " for " << expected;
    }
}

TEST_F(PixelRasterTest, BlendsByAlphaSkipsClearPixelsAndTintsColourAndAlpha) {
    // Opaque red, half red, clear red, opaque white.
    const std::vector<std::uint32_t> pixels = {RED, 0x80FF0000, 0x00FF0000, 0xFFFFFFFF};
    const PixelRaster::Image image = ImageOf(pixels, 4);
    raster.Copy(image, {0, 0, 4, 1}, {0, 0, 4, 1}, false, false, WHITE, true);
    ExpectNear(At(0, 0), RED);
    ExpectNear(At(1, 0), 0xFF80007F);
    EXPECT_EQ(At(2, 0), BLUE);
    ExpectNear(At(3, 0), 0xFFFFFFFF);

    // Green tint at half alpha: white turns half green over blue.
    raster.Copy(image, {3, 0, 1, 1}, {0, 1, 1, 1}, false, false, {0, 255, 0, 128}, true);
    ExpectNear(At(0, 1), 0xFF00807F);
    // Without blending the tinted colour is written as it is, whatever its alpha.
    raster.Copy(image, {1, 0, 1, 1}, {1, 1, 1, 1}, false, false, {128, 255, 255, 0}, false);
    ExpectNear(At(1, 1), 0xFF800000);

    raster.Fill({2, 1, 2, 1}, {255, 0, 0, 128}, true);
    ExpectNear(At(2, 1), 0xFF80007F);

    // A row of four clear, four opaque, then the four kinds above.
    std::vector<std::uint32_t> row(4, 0x00FF0000);
    row.insert(row.end(), 4, RED);
    row.insert(row.end(), pixels.begin(), pixels.end());
    const PixelRaster::Image wide = ImageOf(row, 12);
    std::vector<std::uint32_t> under(12, BLUE);
    PixelRaster over(under.data(), 12, 12, 1);
    over.Copy(wide, {0, 0, 12, 1}, {0, 0, 12, 1}, false, false, WHITE, true);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(under[x], BLUE) << x;
    for (int x = 4; x < 9; ++x)
        EXPECT_EQ(under[x], RED) << x;
    ExpectNear(under[9], 0xFF80007F);
    EXPECT_EQ(under[10], BLUE);
    EXPECT_EQ(under[11], 0xFFFFFFFF);
}

TEST_P(PixelRasterAtWidth, ARowBlendsExactlyAsItsPixelsOneByOne) {
    // Every alpha, over a target of varied colours, in runs of every length up to a few blocks
    // of pixels mixed at once and in one long run, untinted and tinted, copied and scaled; each
    // pixel as a plain fill of its tinted colour mixes it, one at a time.
    constexpr int WIDTH = 256;
    std::vector<std::uint32_t> source(WIDTH), under(WIDTH);
    for (int x = 0; x < WIDTH; ++x) {
        source[x] = std::uint32_t(x) << 24 | std::uint32_t(x * 37 % 256) << 16 |
                    std::uint32_t(255 - x) << 8 | std::uint32_t(x * 11 % 256);
        under[x] = 0xFF000000u | std::uint32_t(x * 7 % 256) << 16 | std::uint32_t(x) << 8 |
                   std::uint32_t(x * 13 % 256);
    }
    const PixelRaster::Image image = ImageOf(source, WIDTH);
    auto scale = [](std::uint32_t channel, int by) {
        return std::uint8_t((channel * by + 127) / 255);
    };
    for (const PixelRaster::Tint tint : {WHITE, PixelRaster::Tint{200, 100, 50, 128}}) {
        for (const int stretch : {1, 2}) {
            std::vector<std::uint32_t> single = under;
            PixelRaster alone(single.data(), WIDTH, WIDTH, 1);
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t p = source[x / stretch];
                alone.Fill({x, 0, 1, 1},
                           {scale(p >> 16 & 0xFF, tint.r), scale(p >> 8 & 0xFF, tint.g),
                            scale(p & 0xFF, tint.b), scale(p >> 24, tint.a)},
                           true);
            }
            for (const int run : {WIDTH, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 17}) {
                if (run % stretch != 0)
                    continue;  // a scaled run starts on a whole source pixel
                std::vector<std::uint32_t> runs = under;
                PixelRaster raster(runs.data(), WIDTH, WIDTH, 1, GetParam());
                for (int x = 0; x < WIDTH; x += run) {
                    const int n = std::min(run, WIDTH - x);
                    raster.Copy(image, {x / stretch, 0, n / stretch, 1}, {x, 0, n, 1}, false, false,
                                tint, true);
                }
                for (int x = 0; x < WIDTH; ++x) {
                    ASSERT_EQ(runs[x] | 0xFF000000u, single[x] | 0xFF000000u)
                        << "pixel " << x << ", runs of " << run << ", stretch " << stretch
                        << ", tint alpha " << int(tint.a);
                }
            }
        }
    }
}

TEST_P(PixelRasterAtWidth, ACopyThatSkipsEachRowsClearEndsAndCopiesItsOpaqueMiddleDrawsTheSame) {
    // Rows of a sprite's kinds: clear, opaque, clear ends round an edge and a middle, two opaque
    // runs apart, one partly clear pixel alone; drawn from a part of the image, moved, clipped
    // through the runs and mirrored top to bottom, untinted, tinted and faded.
    constexpr int W = 13, H = 7;
    const char* const rows[H] = {
        ".............", "#############", "..+######+...", ".##+..###....",
        "......+......", "+#########+#.", "....###......",
    };
    std::vector<std::uint32_t> pixels;
    for (const char* row : rows) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t colour = 0x00102030u + std::uint32_t(x) * 0x00110903u;
            pixels.push_back(colour | (row[x] == '#'   ? 0xFF000000u
                                       : row[x] == '+' ? 0x7F000000u
                                                       : 0));
        }
    }
    PixelRaster::Image image = ImageOf(pixels, W);
    const std::vector<PixelRaster::RowSpan> spans = PixelRaster::RowSpans(image);
    ASSERT_EQ(spans.size(), std::size_t(H));
    constexpr int SIZE = 20;
    std::vector<std::uint32_t> under(SIZE * SIZE);
    for (std::size_t i = 0; i < under.size(); ++i)
        under[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
    struct Case {
        PixelRaster::Rect source, target, clip;
        bool flipY;
        PixelRaster::Tint tint;
    };
    const Case cases[] = {
        {{0, 0, W, H}, {3, 2, W, H}, {0, 0, SIZE, SIZE}, false, WHITE},
        {{0, 0, W, H}, {3, 2, W, H}, {7, 0, 3, SIZE}, false, WHITE},
        {{2, 1, 9, 5}, {-1, 4, 9, 5}, {0, 5, SIZE, 3}, false, WHITE},
        {{1, 0, 11, H}, {8, 9, 11, H}, {10, 0, 6, SIZE}, true, WHITE},
        {{0, 0, W, H}, {3, 2, W, H}, {5, 3, 9, 5}, false, {200, 120, 40, 255}},
        {{0, 0, W, H}, {3, 2, W, H}, {0, 0, SIZE, SIZE}, true, {255, 255, 255, 90}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> byPixel = under, bySpan = under;
        image.rows = nullptr;
        PixelRaster one(byPixel.data(), SIZE, SIZE, SIZE, PixelRaster::Width::Four);
        one.SetClip(c.clip);
        one.Copy(image, c.source, c.target, false, c.flipY, c.tint, true);
        image.rows = spans.data();
        PixelRaster other(bySpan.data(), SIZE, SIZE, SIZE, GetParam());
        other.SetClip(c.clip);
        other.Copy(image, c.source, c.target, false, c.flipY, c.tint, true);
        for (int i = 0; i < SIZE * SIZE; ++i) {
            ASSERT_EQ(bySpan[i], byPixel[i])
                << "pixel " << i % SIZE << ", " << i / SIZE << " of the case drawn at "
                << c.target.x << ", " << c.target.y << " clipped at " << c.clip.x;
        }
        EXPECT_NE(bySpan, under);
    }
}

TEST_F(PixelRasterTest, CopiesStayInsideTheClipAndFollowFlipsAndScale) {
    const std::vector<std::uint32_t> pixels = {RED, 0xFF00FF00};  // red, green
    const PixelRaster::Image image = ImageOf(pixels, 2);
    raster.SetClip({1, 0, 3, 8});
    raster.Copy(image, {0, 0, 2, 1}, {0, 0, 2, 1}, false, false, WHITE, false);
    EXPECT_EQ(At(0, 0), BLUE) << "outside the clip";
    EXPECT_EQ(At(1, 0), 0xFF00FF00);
    raster.Copy(image, {0, 0, 2, 1}, {1, 1, 2, 1}, true, false, WHITE, false);
    EXPECT_EQ(At(1, 1), 0xFF00FF00) << "mirrored";
    EXPECT_EQ(At(2, 1), RED);
    raster.SetClip({0, 0, 8, 8});
    raster.Copy(image, {0, 0, 2, 1}, {0, 2, 4, 2}, false, false, WHITE, false);
    for (int y : {2, 3}) {
        EXPECT_EQ(At(0, y), RED);
        EXPECT_EQ(At(1, y), RED);
        EXPECT_EQ(At(2, y), 0xFF00FF00);
        EXPECT_EQ(At(3, y), 0xFF00FF00);
    }
    // A source part outside the image draws nothing.
    raster.Copy(image, {1, 0, 2, 1}, {0, 5, 2, 1}, false, false, WHITE, false);
    EXPECT_EQ(At(0, 5), BLUE);
}

// A square split along its diagonal, as the renderer sends a quad, blended at half alpha: the
// diagonal runs through pixel centres, and each of them is drawn once, by one of the two.
TEST_F(PixelRasterTest, TrianglesSharingAnEdgeDrawItsPixelsOnceAndSampleTheirImage) {
    const PixelRaster::Corner topLeft{0, 0, 0, 0}, topRight{8, 0, 1, 0}, bottomRight{8, 8, 1, 1},
        bottomLeft{0, 8, 0, 1};
    const PixelRaster::Tint halfRed{255, 0, 0, 128};
    raster.Triangle(nullptr, topLeft, topRight, bottomRight, halfRed, true);
    raster.Triangle(nullptr, topLeft, bottomRight, bottomLeft, halfRed, true);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            ExpectNear(At(x, y), 0xFF80007F);
    }

    // The image's halves land on the triangle's halves: left column red, right column green;
    // below the diagonal nothing is drawn.
    std::fill(target.begin(), target.end(), BLUE);
    const std::vector<std::uint32_t> pixels = {RED, 0xFF00FF00};
    const PixelRaster::Image image = ImageOf(pixels, 2);
    raster.Triangle(&image, topLeft, topRight, bottomRight, WHITE, false);
    EXPECT_EQ(At(3, 1), RED);
    EXPECT_EQ(At(7, 6), 0xFF00FF00);
    EXPECT_EQ(At(1, 6), BLUE);
}

// A turned, scaled rectangle of a checked image, half transparent: drawn in one pass it covers
// what its two triangles cover, each pixel once, either winding, sampling the same image.
TEST(PixelRaster, AParallelogramDrawsWhatItsTwoTrianglesDraw) {
    constexpr int SIZE = 32;
    std::vector<std::uint32_t> checks(16);
    for (int i = 0; i < 16; ++i)
        checks[i] = (i + i / 4) % 2 ? 0x80FF0000 : 0xC000FF00;
    const PixelRaster::Image image = ImageOf(checks, 4);
    const PixelRaster::Corner a{3.2f, 12.5f, 0, 0}, b{19.7f, 2.1f, 1, 0}, c{28.4f, 16.3f, 1, 1};
    const PixelRaster::Corner d{a.x + c.x - b.x, a.y + c.y - b.y, 0, 1};
    for (const PixelRaster::Image* sampled :
         {static_cast<const PixelRaster::Image*>(nullptr), &image}) {
        const PixelRaster::Tint tint = sampled ? WHITE : PixelRaster::Tint{255, 0, 0, 128};
        std::vector<std::uint32_t> halves(SIZE * SIZE, BLUE), whole = halves, backwards = halves;
        PixelRaster two(halves.data(), SIZE, SIZE, SIZE);
        two.Triangle(sampled, a, b, c, tint, true);
        two.Triangle(sampled, a, c, d, tint, true);
        PixelRaster(whole.data(), SIZE, SIZE, SIZE).Parallelogram(sampled, a, b, c, d, tint, true);
        PixelRaster(backwards.data(), SIZE, SIZE, SIZE)
            .Parallelogram(sampled, a, d, c, b, tint, true);
        int drawn = 0;
        for (int i = 0; i < SIZE * SIZE; ++i) {
            drawn += halves[i] != BLUE;
            ASSERT_EQ(whole[i] | 0xFF000000u, halves[i] | 0xFF000000u) << "pixel " << i;
            ASSERT_EQ(backwards[i] | 0xFF000000u, halves[i] | 0xFF000000u) << "pixel " << i;
        }
        EXPECT_GT(drawn, 200);
    }
}

}  // namespace

// Turned draws over a table of angles, scales, tints, blending and clips: a fingerprint of every
// pixel of the target for each angle, taken from the plain one-edge-at-a-time raster this one
// replaced. Its faster rows (spans found from the edges that bound each side, sampling stepped
// in blocks) must draw the very same pixels.
TEST_P(PixelRasterAtWidth, TurnedDrawsDrawThePixelsThePlainRasterDrew) {
    constexpr int SIZE = 96;
    // A sprite of every alpha in runs: clear ends, an opaque middle, soft edges between.
    auto sprite = [](int width, int height) {
        std::vector<std::uint32_t> pixels(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                const std::uint32_t alpha = edge == 0 ? 0 : edge < 3 ? 60 * edge + 17 : 255;
                pixels[std::size_t(y) * width + x] =
                    alpha << 24 | std::uint32_t(x * 11 + y * 3) % 256 << 16 |
                    std::uint32_t(y * 7) % 256 << 8 | std::uint32_t(x * y) % 256;
            }
        }
        return pixels;
    };
    const std::vector<std::uint32_t> egg = sprite(23, 23), bar = sprite(6, 40);
    const PixelRaster::Image images[2] = {ImageOf(egg, 23), ImageOf(bar, 6)};
    const PixelRaster::Tint tints[2] = {WHITE, {255, 128, 40, 200}};
    const PixelRaster::Rect clips[2] = {{0, 0, SIZE, SIZE}, {20, 9, 41, 50}};
    const float scales[3] = {0.6f, 1.0f, 2.3f};
    // Taken from the plain raster, one per angle.
    const std::uint64_t expected[8] = {
        0xe6a8e75de2be13ebull, 0xf6dc9cdc358e9128ull, 0x41b6e2297462aee8ull, 0x76c1d5e796bbc1e5ull,
        0x24b425991e2620b4ull, 0xde4ddbf3c9f6343full, 0x46a9139a1b16d257ull, 0xbc3412fdc1c4df53ull,
    };
    // The cosine and sine of 0, 7.5, 30, 45, 90, 133, 200 and 311.3 degrees, written out so that
    // no maths library's rounding enters the fingerprints.
    const float turns[8][2] = {{1.0000000f, 0.0000000f},   {0.9914449f, 0.1305262f},
                               {0.8660254f, 0.5000000f},   {0.7071068f, 0.7071068f},
                               {0.0000000f, 1.0000000f},   {-0.6819984f, 0.7313537f},
                               {-0.9396926f, -0.3420201f}, {0.6600017f, -0.7512641f}};
    for (int turn = 0; turn < 8; ++turn) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        const float cosine = turns[turn][0], sine = turns[turn][1];
        for (const PixelRaster::Image& image : images) {
            for (const float scale : scales) {
                for (const PixelRaster::Tint& tint : tints) {
                    for (const PixelRaster::Rect& clip : clips) {
                        for (const bool blend : {true, false}) {
                            std::vector<std::uint32_t> target(SIZE * SIZE);
                            for (int i = 0; i < SIZE * SIZE; ++i)
                                target[i] = 0xFF000000u | std::uint32_t(i * 2654435761u) >> 8;
                            PixelRaster raster(target.data(), SIZE, SIZE, SIZE, GetParam());
                            raster.SetClip(clip);
                            // The image's corners about a centre off the pixel grid.
                            auto corner = [&](float u, float v) {
                                const float x = (u - 0.5f) * image.width * scale;
                                const float y = (v - 0.5f) * image.height * scale;
                                return PixelRaster::Corner{48.3f + x * cosine - y * sine,
                                                           47.6f + x * sine + y * cosine, u, v};
                            };
                            const auto a = corner(0, 0), b = corner(1, 0), c = corner(1, 1),
                                       d = corner(0, 1);
                            raster.Parallelogram(&image, a, b, c, d, tint, blend);
                            // A triangle of its own, over it, and an untextured one.
                            raster.Triangle(&image, corner(0.1f, 0.9f), corner(0.5f, 0),
                                            corner(1, 0.7f), tint, blend);
                            raster.Triangle(nullptr, corner(0.9f, 0.1f), corner(0, 0.4f),
                                            corner(0.6f, 1), tint, true);
                            for (const std::uint32_t pixel : target)
                                hash = (hash ^ (pixel | 0xFF000000u)) * 0x100000001b3ull;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(hash, expected[turn]) << "turn " << turn << ": 0x" << std::hex << hash;
    }
}
