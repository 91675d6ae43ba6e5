/*
 * Checks the PNG encoder by taking its output apart with a small decoder written here, then by
 * having ImageMagick read a written file. Chunks splits the encoded string and verifies the
 * checksums, Inflate turns the IDAT payload back into raw rows, and the test compares those rows
 * with the source pixels. The decoder understands stored, that is uncompressed, deflate blocks
 * only, so an encoder that really compressed would fail these tests.
 */
#include "engine/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Bitmap;
using engine::PngWriter;

// Reads four bytes, highest first: 00 00 01 2C gives 300. The cast to uint8_t comes before
// widening because char may be signed, and a byte such as 0x89 would otherwise smear ones over the
// higher bits. The caller makes sure that four bytes are there.
std::uint32_t BigEndian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Bit by bit, independent of the writer's table.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k) {
            // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

// One PNG chunk without its length and CRC fields: type holds the four letters, data the payload,
// which may be empty.
struct Chunk {
    std::string type, data;
};

// Splits a PNG into chunks, checking every CRC on the way.
std::vector<Chunk> Chunks(const std::string& png) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    // A chunk has 12 bytes besides its data: length, type and CRC at four each. An empty one such
    // as IEND is exactly that long.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        // The CRC covers the type and the data but not the length field, so the two are cut out
        // together.
        const std::string typed = png.substr(at + 4, 4 + length);
        EXPECT_EQ(BigEndian(png, at + 8 + length), Crc(typed)) << typed.substr(0, 4);
        chunks.push_back({typed.substr(0, 4), typed.substr(4)});
        at += 12 + length;
    }
    // Fails on leftover bytes too few to form a chunk, or on a last chunk that claims more than
    // the string holds.
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Reads zlib data made of stored blocks back into raw bytes, checking the Adler-32 at its end.
std::string Inflate(const std::string& z) {
    // zlib requires the two header bytes, read as one number, to be a multiple of 31: 78 01 is
    // 30721, or 31 * 991.
    EXPECT_EQ((std::uint8_t(z[0]) * 256 + std::uint8_t(z[1])) % 31, 0) << "zlib header check bits";
    std::string raw;
    std::size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        // The low bit marks the final block and the next two give its type, 0 for stored. The rest
        // of the byte is padding, so the length starts at the following byte.
        last = (z[at] & 1) != 0;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "stored block";
        // Deflate stores lengths low byte first, unlike PNG's own fields, followed by the bitwise
        // complement as a check: 0x012C goes with 0xFED3.
        const unsigned length = std::uint8_t(z[at + 1]) | std::uint8_t(z[at + 2]) << 8;
        const unsigned complement = std::uint8_t(z[at + 3]) | std::uint8_t(z[at + 4]) << 8;
        EXPECT_EQ(length ^ 0xFFFFu, complement);
        raw += z.substr(at + 5, length);
        at += 5 + length;
    }
    EXPECT_TRUE(last);
    // Adler-32 over the raw bytes: a starts at 1 and sums the bytes, b sums the values of a. For
    // the single byte 97 both end at 98.
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + std::uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    // The loop has left at just past the final block, where the checksum stands high byte first.
    EXPECT_EQ(BigEndian(z, at), b << 16 | a);
    return raw;
}

// Gives the four channels different formulas so that swapped channels, rows or columns show up.
// Pixel (2, 1) is 0x4B020103: alpha 2 * 37 + 1 = 75, red 2, green 1, blue 2 ^ 1 = 3.
Bitmap Pattern(int w, int h) {
    Bitmap bitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bitmap.At(x, y) = std::uint32_t((x * 37 + y) & 0xFF) << 24 |
                              std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 |
                              std::uint32_t((x ^ y) & 0xFF);
        }
    }
    return bitmap;
}

// A one-pixel image and one large enough to need several stored blocks both decode exactly.
TEST(PngWriter, EncodesRgbaPixelsThatDecodeBackExactly) {
    // The largest size makes 120 rows of 1201 bytes, 144120 in all. A stored block holds at most
    // 65535, so at least three are needed.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 120}}) {
        const Bitmap bitmap = Pattern(w, h);
        const std::vector<Chunk> chunks = Chunks(PngWriter::Encode(bitmap));
        ASSERT_EQ(chunks.size(), 3u);
        ASSERT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(BigEndian(chunks[0].data, 0), std::uint32_t(w));
        EXPECT_EQ(BigEndian(chunks[0].data, 4), std::uint32_t(h));
        // Eight bits a channel, colour type 6 for RGBA, then the default compression, filter and
        // interlace methods. The explicit length 5 is needed because the literal contains zero
        // bytes.
        EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
        ASSERT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        const std::string raw = Inflate(chunks[1].data);
        ASSERT_EQ(raw.size(), std::size_t(h) * (std::size_t(w) * 4 + 1));
        for (int y = 0; y < h; ++y) {
            const std::size_t row = std::size_t(y) * (std::size_t(w) * 4 + 1);
            // Filter 0 leaves the row as it is, which is why the bytes after it can be compared
            // directly with the pixels.
            EXPECT_EQ(raw[row], 0) << "filter byte";
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = bitmap.At(x, y);
                const std::size_t at = row + 1 + std::size_t(x) * 4;
                // The file order is red, green, blue, alpha, whereas the bitmap word has alpha on
                // top.
                ASSERT_EQ(std::uint8_t(raw[at]), (p >> 16) & 0xFF);
                ASSERT_EQ(std::uint8_t(raw[at + 1]), (p >> 8) & 0xFF);
                ASSERT_EQ(std::uint8_t(raw[at + 2]), p & 0xFF);
                ASSERT_EQ(std::uint8_t(raw[at + 3]), p >> 24);
            }
        }
    }
}

TEST(PngWriter, ImageMagickReadsTheWrittenFile) {
    if (std::system("command -v convert > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "plindo_png_writer_test.png";
    Bitmap bitmap(3, 2, 0xFF000000u);
    // A half-clear pixel, to show that the colour is stored unmultiplied: the reader must report
    // 255,128,64 and not about half of that.
    bitmap.At(2, 1) = 0x80FF8040u;
    ASSERT_TRUE(PngWriter::Write(path.string(), bitmap));
    // The single quotes keep the shell from interpreting the braces and percent signs, or spaces
    // in the path.
    const std::string command =
        "convert '" + path.string() + "' -format '%w %h %[pixel:p{2,1}]' info:";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256] = {};
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    // pclose waits for the command and returns its status, so it has to follow the read.
    EXPECT_EQ(pclose(pipe), 0);
    const std::string out(buffer, read);
    EXPECT_EQ(out.substr(0, 4), "3 2 ");
    EXPECT_NE(out.find("255,128,64"), std::string::npos) << out;
    std::filesystem::remove(path);
}

// Each call has one thing wrong: the first an empty bitmap with an ordinary path, the second a
// good bitmap with a missing directory.
TEST(PngWriter, WriteRefusesAnEmptyBitmapOrAnUnwritablePath) {
    EXPECT_FALSE(PngWriter::Write(
        (std::filesystem::temp_directory_path() / "plindo_empty.png").string(), Bitmap{}));
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/plindo.png", Bitmap(2, 2)));
}

}  // namespace
