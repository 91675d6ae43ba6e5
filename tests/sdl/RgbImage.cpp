/*
 * Reads the size from the PNG header, lets convert write the raw pixels to its standard output
 * through ProgramRun, and keeps them only if their number matches that size. The fields are set
 * last, so a failure on the way leaves the image empty.
 */
#include "sdl/RgbImage.h"

#include <algorithm>
#include <fstream>

#include "sdl/ProgramRun.h"

namespace sdl_test {

namespace {

constexpr int CONVERT_TIMEOUT_MS = 20000;

// Each byte is widened before its shift, since a high first byte would not fit a signed int. The
// bytes 0, 0, 2, 28 give 540.
std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

RgbImage::RgbImage(const std::string& pngPath, std::string& error) {
    // The size is in the header chunk, which follows the 8-byte signature.
    unsigned char head[24] = {};
    std::ifstream file(pngPath, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") {
        error = "not a PNG file: " + pngPath;
        return;
    }
    // After the signature come the chunk's length at 8 and its type at 12, so the width is at 16
    // and the height at 20.
    const int width = int(BigEndian(head + 16)), height = int(BigEndian(head + 20));
    const ProgramRun convert({"convert", pngPath, "-depth", "8", "rgb:-"}, {}, CONVERT_TIMEOUT_MS);
    // Raw output has three bytes a pixel and no header: 540 x 960 needs 1555200.
    if (convert.Status() != 0 || convert.Out().size() != std::size_t(width) * height * 3) {
        error = "convert could not decode " + pngPath + ": " + convert.Err();
        return;
    }
    width_ = width;
    height_ = height;
    rgb_ = convert.Out();
}

// Does not check its range, so callers keep x and y inside the image. The casts matter where char
// is signed: a channel of 200 would read as -56.
Rgb RgbImage::At(int x, int y) const {
    const std::size_t i = (std::size_t(y) * width_ + x) * 3;
    return {static_cast<unsigned char>(rgb_[i]), static_cast<unsigned char>(rgb_[i + 1]),
            static_cast<unsigned char>(rgb_[i + 2])};
}

Rgb RgbImage::Mean(int x, int y, int radius) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int py = std::max(0, y - radius); py <= std::min(height_ - 1, y + radius); ++py) {
        for (int px = std::max(0, x - radius); px <= std::min(width_ - 1, x + radius); ++px) {
            const Rgb c = At(px, py);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    // A square wholly outside the image gives black instead of a division by zero.
    if (n == 0)
        return {};
    return {int(r / n), int(g / n), int(b / n)};
}

}  // namespace sdl_test
