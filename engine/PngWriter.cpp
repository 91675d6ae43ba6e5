/*
 * Turns a bitmap into a complete PNG in memory and optionally saves it to disk. Pixels are first
 * flattened into filtered rows, then wrapped in a zlib stream of uncompressed blocks, and that
 * stream becomes the body of one IDAT chunk between IHDR and IEND. Two checksums are involved:
 * Adler-32 over the raw rows inside the zlib stream, and CRC-32 over each chunk around it.
 */
#include "engine/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// A stored block holds its length in 16 bits, so longer data must be split.
constexpr std::size_t MAX_STORED_BLOCK = 65535;

// Built on the first call and shared afterwards. Entry n is the CRC remainder of the single byte
// n, worked lowest bit first, hence the reversed polynomial and right shifts.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        c = table[(c ^ std::uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

// The length counts only the data, while the CRC covers the type and data but not the length, so
// typeStart is taken after the length is written.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeStart = out.size();
    out.append(type, 4);
    out += data;
    PutBigEndian(out, Crc32(out, typeStart));
}

// Each row starts with filter byte 0 (none), then R, G, B, A.
std::string Scanlines(const Bitmap& bitmap) {
    std::string raw;
    raw.reserve(std::size_t(bitmap.height) * (std::size_t(bitmap.width) * 4 + 1));
    for (int y = 0; y < bitmap.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t p = bitmap.At(x, y);
            // Pixels hold alpha in the top byte, so it is moved from first to last: 0x80112233
            // becomes 11 22 33 80.
            raw.push_back(char(p >> 16));
            raw.push_back(char(p >> 8));
            raw.push_back(char(p));
            raw.push_back(char(p >> 24));
        }
    }
    return raw;
}

// Sums are reduced once per run of ADLER_RUN bytes, the longest run that cannot overflow 32 bits.
std::uint32_t Adler32(const std::string& bytes) {
    constexpr std::uint32_t MOD = 65521;
    constexpr std::size_t ADLER_RUN = 5552;
    std::uint32_t a = 1, b = 0;
    for (std::size_t at = 0; at < bytes.size(); at += ADLER_RUN) {
        const std::size_t end = std::min(bytes.size(), at + ADLER_RUN);
        for (std::size_t i = at; i < end; ++i) {
            a += std::uint8_t(bytes[i]);
            b += a;
        }
        a %= MOD;
        b %= MOD;
    }
    return b << 16 | a;
}

std::string ZlibStored(const std::string& raw) {
    std::string out;
    out.reserve(raw.size() + raw.size() / MAX_STORED_BLOCK * 5 + 16);
    out.push_back(char(0x78));  // deflate, 32 K window
    out.push_back(char(0x01));  // no preset dictionary, check bits make the header a multiple of 31
    std::size_t at = 0;
    // Runs at least once, so empty input still gets the final block a deflate stream needs. 70000
    // bytes give a block of 65535 flagged 0, then one of 4465 flagged 1.
    do {
        const std::size_t length = std::min(MAX_STORED_BLOCK, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(char(last ? 1 : 0));  // BFINAL, BTYPE 00
        out.push_back(char(length & 0xFF));
        out.push_back(char(length >> 8));
        // The length is repeated with its bits inverted, low byte first: 9 is stored as 09 00 F6
        // FF.
        out.push_back(char(~length & 0xFF));
        out.push_back(char((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::string PngWriter::Encode(const Bitmap& bitmap) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, std::uint32_t(bitmap.width));
    PutBigEndian(header, std::uint32_t(bitmap.height));
    // The explicit count keeps the zero bytes, which would otherwise end the string.
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(Scanlines(bitmap)));
    PutChunk(png, "IEND", "");
    return png;
}

bool PngWriter::Write(const std::string& path, const Bitmap& bitmap) {
    // PNG does not allow a zero dimension. Checking before the open leaves an existing file at the
    // path untouched.
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string png = Encode(bitmap);
    file.write(png.data(), std::streamsize(png.size()));
    return bool(file);
}

}  // namespace engine
