// plindo-art-sheet OUTDIR: paints every sprite into contact sheets and synthesises every clip into
// a WAV file, with a legend of where each sprite sits and a level report of each clip, so the art
// and sound can be judged by eye and by numbers.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/art/ArtBook.h"
#include "engine/PngWriter.h"

namespace {

constexpr int SHEET_WIDTH = 2400;
constexpr int PADDING = 10;
constexpr int CHECKER = 16;

struct Placed {
    std::string name;
    engine::Bitmap bitmap;
    int x = 0, y = 0;
};

void BlendOver(engine::Bitmap& dst, const engine::Bitmap& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const std::uint32_t s = src.At(x, y);
            const float sa = float(s >> 24) / 255.0f;
            std::uint32_t& d = dst.At(ox + x, oy + y);
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const float sc = float((s >> shift) & 0xFF), dc = float((d >> shift) & 0xFF);
                out |= std::uint32_t(std::lround(sc * sa + dc * (1 - sa))) << shift;
            }
            d = out;
        }
    }
}

// Shelf packing, tallest first; the legend keeps each sprite's place.
engine::Bitmap Sheet(std::vector<Placed>& sprites) {
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Placed& a, const Placed& b) { return a.bitmap.height > b.bitmap.height; });
    int x = PADDING, y = PADDING, shelf = 0;
    for (Placed& s : sprites) {
        if (x + s.bitmap.width + PADDING > SHEET_WIDTH) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        s.x = x;
        s.y = y;
        x += s.bitmap.width + PADDING;
        shelf = std::max(shelf, s.bitmap.height);
    }
    engine::Bitmap sheet(SHEET_WIDTH, y + shelf + PADDING);
    for (int py = 0; py < sheet.height; ++py) {
        for (int px = 0; px < sheet.width; ++px) {
            const bool dark = ((px / CHECKER) + (py / CHECKER)) % 2 == 0;
            sheet.At(px, py) = dark ? 0xFF6E6E6Eu : 0xFF8A8A8Au;
        }
    }
    for (const Placed& s : sprites) {
        // A faint frame shows each sprite's bounds.
        for (int i = -1; i <= s.bitmap.width; ++i) {
            sheet.At(s.x + i, s.y - 1) = sheet.At(s.x + i, s.y + s.bitmap.height) = 0xFF505050u;
        }
        for (int j = -1; j <= s.bitmap.height; ++j) {
            sheet.At(s.x - 1, s.y + j) = sheet.At(s.x + s.bitmap.width, s.y + j) = 0xFF505050u;
        }
        BlendOver(sheet, s.bitmap, s.x, s.y);
    }
    return sheet;
}

bool WriteSheet(const std::filesystem::path& dir, const std::string& stem,
                std::vector<Placed> sprites) {
    const engine::Bitmap sheet = Sheet(sprites);
    std::ofstream legend(dir / (stem + ".txt"));
    for (const Placed& s : sprites) {
        legend << s.name << ' ' << s.x << ' ' << s.y << ' ' << s.bitmap.width << ' '
               << s.bitmap.height << '\n';
    }
    return engine::PngWriter::Write((dir / (stem + ".png")).string(), sheet);
}

bool Paint(const std::filesystem::path& dir) {
    std::vector<Placed> all, large;
    const auto start = std::chrono::steady_clock::now();
    for (const art::SpriteSpec& spec : art::ArtBook::All()) {
        all.push_back({spec.name, art::ArtBook::Paint(spec.name, 1.0f)});
    }
    const auto mid = std::chrono::steady_clock::now();
    double slowest = 0;
    std::string slowestName;
    for (const art::SpriteSpec& spec : art::ArtBook::All()) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Bitmap bitmap = art::ArtBook::Paint(spec.name, 2.0f);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms > slowest) {
            slowest = ms;
            slowestName = spec.name;
        }
        const bool close = spec.name.starts_with("egg_") || spec.name.starts_with("icon_") ||
                           spec.name.starts_with("button_");
        if (close) {
            large.push_back({spec.name, std::move(bitmap)});
        }
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("painted %zu sprites: %.1f ms at 1 px/unit, %.1f ms at 2 px/unit (slowest %s, %.1f ms)\n",
                art::ArtBook::All().size(),
                std::chrono::duration<double, std::milli>(mid - start).count(),
                std::chrono::duration<double, std::milli>(end - mid).count(), slowestName.c_str(), slowest);
    return WriteSheet(dir, "sheet", std::move(all)) && WriteSheet(dir, "sheet_2x", std::move(large));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plindo-art-sheet OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!Paint(dir)) {
        std::fprintf(stderr, "plindo-art-sheet: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
