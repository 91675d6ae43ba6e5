// The CPU raster's draws of a frame of play, each over a screen-sized target, in the sizes the
// window's compositor replays them at: eggs copied upright, small sprites and the aim arrow
// turned. Items processed are pixels of the draw's box. Each runs with the blends four pixels at
// a time (/four:1) and as wide as the processor goes (/four:0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/PixelRaster.h"

namespace {

using engine::PixelRaster;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr PixelRaster::Tint WHITE{255, 255, 255, 255};

// A round sprite: clear corners, a soft rim a few pixels wide, an opaque inside.
struct Sprite {
    std::vector<std::uint32_t> pixels;
    std::vector<PixelRaster::RowSpan> rows;
    PixelRaster::Image image;

    Sprite(int width, int height) : pixels(std::size_t(width) * height) {
        const float cx = (width - 1) / 2.0f, cy = (height - 1) / 2.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float dx = (x - cx) / cx, dy = (y - cy) / cy;
                const float inside = (1 - (dx * dx + dy * dy)) * std::min(cx, cy) / 2;
                const auto alpha = std::uint32_t(std::clamp(inside, 0.0f, 1.0f) * 255);
                pixels[std::size_t(y) * width + x] =
                    alpha << 24 | std::uint32_t(x * 5) % 256 << 16 | std::uint32_t(y * 3) % 256;
            }
        }
        image = {pixels.data(), width, width, height};
        rows = PixelRaster::RowSpans(image);
        image.rows = rows.data();
    }
};

struct Target {
    explicit Target(const benchmark::State& state)
        : raster(pixels.data(), WIDTH, WIDTH, HEIGHT,
                 state.range(0) ? PixelRaster::Width::Four : PixelRaster::Width::Widest) {}
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(WIDTH * HEIGHT, 0xFF336699u);
    PixelRaster raster;
};

// Eggs of 49 x 52 in rows, as the field draws them.
void UprightEggs(benchmark::State& state) {
    const Sprite egg(49, 52);
    Target target(state);
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            const PixelRaster::Rect at{20 + i % 8 * 62, 100 + i / 8 * 57, 49, 52};
            target.raster.Copy(egg.image, {0, 0, 49, 52}, at, false, false, WHITE, true);
        }
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 40 * 49 * 52);
}
BENCHMARK(UprightEggs)->ArgName("four")->DenseRange(0, 1);

// A sprite of width x height drawn turned by the angle's cosine and sine, scaled by stretch along
// its height: the small turned sprites (23 x 23) and the aim arrow (18 x 225 drawn twice as long).
void Turned(benchmark::State& state, int width, int height, float stretch, float cosine, float sine,
            PixelRaster::Tint tint) {
    const Sprite sprite(width, height);
    Target target(state);
    auto corner = [&](float u, float v) {
        const float x = (u - 0.5f) * width, y = (v - 0.5f) * height * stretch;
        return PixelRaster::Corner{270.3f + x * cosine - y * sine, 480.6f + x * sine + y * cosine,
                                   u, v};
    };
    const auto a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
    for (auto _ : state) {
        target.raster.Parallelogram(&sprite.image, a, b, c, d, tint, true);
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(width * height * stretch));
}
BENCHMARK_CAPTURE(Turned, SmallSprite, 23, 23, 1.0f, 0.8660254f, 0.5f, WHITE)
    ->ArgName("four")
    ->DenseRange(0, 1);
BENCHMARK_CAPTURE(Turned, SmallSpriteTinted, 23, 23, 1.0f, 0.8660254f, 0.5f,
                  PixelRaster::Tint{255, 200, 120, 230})
    ->ArgName("four")
    ->DenseRange(0, 1);
BENCHMARK_CAPTURE(Turned, AimArrow, 18, 225, 2.0f, 0.9659258f, 0.258819f, WHITE)
    ->ArgName("four")
    ->DenseRange(0, 1);

}  // namespace
