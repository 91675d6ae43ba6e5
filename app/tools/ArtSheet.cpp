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
#include "app/sound/SoundBook.h"
#include "engine/PngWriter.h"

namespace {

constexpr int SHEET_WIDTH = 2400;
// Must be at least 1, since Sheet draws each frame one pixel outside its sprite. At 10, the frames
// of two neighbours on a shelf still have 8 pixels between them.
constexpr int PADDING = 10;
constexpr int CHECKER = 16;

// A sprite and its top left corner in sheet pixels. The corner stays at 0, 0 until Sheet packs it.
struct Placed {
    std::string name;
    engine::Bitmap bitmap;
    int x = 0, y = 0;
};

// Takes straight alpha in the top byte of src and treats dst as opaque, so the result is always
// opaque. There is no clipping: src must fit inside dst at ox, oy.
void BlendOver(engine::Bitmap& dst, const engine::Bitmap& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const std::uint32_t s = src.At(x, y);
            const float sa = float(s >> 24) / 255.0f;
            std::uint32_t& d = dst.At(ox + x, oy + y);
            std::uint32_t out = 0xFF000000u;
            // Shifts 0, 8 and 16 visit the three colour bytes; the alpha byte is already set in
            // out. White at alpha 128 over a channel of 110 gives 255 * 0.502 + 110 * 0.498,
            // rounded to 183.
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
    // With the tallest first, the sprite that opens a shelf sets its height and little room is
    // lost below the others. The sort reorders the caller's vector; equal heights keep their
    // order.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Placed& a, const Placed& b) {
        return a.bitmap.height > b.bitmap.height;
    });
    int x = PADDING, y = PADDING, shelf = 0;
    for (Placed& s : sprites) {
        // A sprite 300 wide still fits at x 2090, as 2090 + 300 + 10 is exactly 2400; at x 2091 it
        // opens the next shelf, below the tallest sprite of this one.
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
    // The height is known only now, and the last shelf has not been added to y yet. With no
    // sprites the sheet is just 20 pixels of padding high.
    engine::Bitmap sheet(SHEET_WIDTH, y + shelf + PADDING);
    for (int py = 0; py < sheet.height; ++py) {
        for (int px = 0; px < sheet.width; ++px) {
            // The checks let transparent parts of a sprite be told from painted ones. Pixel 20, 5
            // lies in check 1, 0, whose odd sum makes it the lighter grey.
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
        // The frame lies wholly outside the sprite's bounds, so blending the sprite afterwards
        // leaves it visible.
        BlendOver(sheet, s.bitmap, s.x, s.y);
    }
    return sheet;
}

// Takes the sprites by value because Sheet sorts them and fills in their places.
bool WriteSheet(const std::filesystem::path& dir, const std::string& stem,
                std::vector<Placed> sprites) {
    // Has to come before the legend, which would otherwise list every sprite at 0, 0.
    const engine::Bitmap sheet = Sheet(sprites);
    std::ofstream legend(dir / (stem + ".txt"));
    for (const Placed& s : sprites) {
        legend << s.name << ' ' << s.x << ' ' << s.y << ' ' << s.bitmap.width << ' '
               << s.bitmap.height << '\n';
    }
    return engine::PngWriter::Write((dir / (stem + ".png")).string(), sheet);
}

// Paints each sprite at both scales to time them, but keeps the double-size bitmaps only for the
// name prefixes tested below; the rest are dropped at once.
bool Paint(const std::filesystem::path& dir) {
    std::vector<Placed> all, large;
    const auto start = std::chrono::steady_clock::now();
    for (const art::SpriteInfo& info : art::ArtBook::All()) {
        all.push_back({info.name, art::ArtBook::Paint(info.name, 1.0f)});
    }
    const auto mid = std::chrono::steady_clock::now();
    double slowest = 0;
    std::string slowestName;
    for (const art::SpriteInfo& info : art::ArtBook::All()) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Bitmap bitmap = art::ArtBook::Paint(info.name, 2.0f);
        // Taken right after painting, so keeping the bitmap does not count towards the slowest
        // sprite.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (ms > slowest) {
            slowest = ms;
            slowestName = info.name;
        }
        const bool close = info.name.starts_with("egg_") || info.name.starts_with("icon_") ||
                           info.name.starts_with("button_");
        if (close) {
            large.push_back({info.name, std::move(bitmap)});
        }
    }
    const auto end = std::chrono::steady_clock::now();
    // Called after the last painting and after the end time is taken, so the release is not part
    // of the printed times.
    art::ArtBook::ReleaseScratch();
    std::printf(
        "painted %zu sprites: %.1f ms at 1 px/unit, %.1f ms at 2 px/unit (slowest %s, %.1f ms)\n",
        art::ArtBook::All().size(), std::chrono::duration<double, std::milli>(mid - start).count(),
        std::chrono::duration<double, std::milli>(end - mid).count(), slowestName.c_str(), slowest);
    // The second sheet is not tried when the first PNG fails.
    return WriteSheet(dir, "sheet", std::move(all)) &&
           WriteSheet(dir, "sheet_2x", std::move(large));
}

// Writes the low byte first whatever the machine's own byte order, as WAV needs: 44100 in 4 bytes
// becomes 44 AC 00 00 in hex. At most 4 bytes make sense for a 32-bit value.
void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(char((value >> (8 * i)) & 0xFF));
    }
}

// Writes a 44-byte header and then the samples, which must be interleaved left and right, 16 bits
// each.
bool WriteWav(const std::filesystem::path& path, const engine::SoundBuffer& sound) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t bytes = std::uint32_t(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLittle(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 2, 2);  // stereo
    PutLittle(out, std::uint32_t(sound.sampleRate), 4);
    // Bytes per second: two channels of 2 bytes make 4 per frame, the block size written next.
    PutLittle(out, std::uint32_t(sound.sampleRate) * 4, 4);
    PutLittle(out, 4, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, bytes, 4);
    for (const std::int16_t s : sound.samples) {
        // The cast keeps the two's complement bits, so -2 is stored as FE FF.
        PutLittle(out, std::uint16_t(s), 2);
    }
    // A failed open or write leaves the stream in a failed state, so one test here covers the
    // steps above.
    return bool(out);
}

// Levels in dB of full scale, the first and last samples, and for loops the jump at the seam
// against the largest step inside the clip.
void Report(const std::string& name, const engine::SoundBuffer& sound) {
    const auto& s = sound.samples;
    double peak = 0, sum = 0, largestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(double(s[i])));
        sum += double(s[i]) * s[i];
        if (i >= 2) {
            // Samples alternate between the channels, so the previous one of the same channel is
            // two back.
            largestStep = std::max(largestStep, std::fabs(double(s[i]) - s[i - 2]));
        }
    }
    // Half of full scale, 16384, gives about -6.0 dB. Silence is reported as -120, as the
    // logarithm of zero has no finite value.
    const auto db = [](double v) { return v > 0 ? 20 * std::log10(v / 32768.0) : -120.0; };
    const double rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    // Compares the first frame with the last, each channel with itself, and keeps the larger jump.
    // A seam well above the largest step suggests an audible click when the clip loops.
    const double seam = s.size() >= 4 ? std::max(std::fabs(double(s[0]) - s[s.size() - 2]),
                                                 std::fabs(double(s[1]) - s[s.size() - 1]))
                                      : 0;
    std::printf(
        "%-16s %6.2f s  peak %6.1f dB  rms %6.1f dB  first %6d  last %6d  seam %6.0f (largest step "
        "%6.0f)\n",
        name.c_str(), sound.Seconds(), db(peak), db(rms), s.empty() ? 0 : s[0],
        s.empty() ? 0 : s.back(), seam, largestStep);
}

bool Synthesize(const std::filesystem::path& dir) {
    double total = 0;
    bool ok = true;
    for (const std::string& name : sound::SoundBook::Names()) {
        const auto start = std::chrono::steady_clock::now();
        const engine::SoundBuffer clip = sound::SoundBook::Synthesize(name);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        total += ms;
        // Leaves the line open; Report completes it.
        std::printf("%6.1f ms  ", ms);
        Report(name, clip);
        // WriteWav stands before ok so that it runs even after a failure: one clip that cannot be
        // written does not stop the others.
        ok = WriteWav(dir / (name + ".wav"), clip) && ok;
    }
    std::printf("synthesised %zu clips in %.1f ms\n", sound::SoundBook::Names().size(), total);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plindo-art-sheet OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    // The error_code overload reports a failure without throwing; the writes that follow decide
    // the exit code.
    std::filesystem::create_directories(dir, error);
    // Returns 2 for wrong usage and 1 for a failed write. When a sheet fails, no sound is
    // synthesised.
    if (!Paint(dir) || !Synthesize(dir)) {
        std::fprintf(stderr, "plindo-art-sheet: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
