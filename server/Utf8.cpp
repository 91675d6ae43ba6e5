/*
 * Decodes UTF-8 one code point at a time; the validity check, the count and the trimming all walk
 * the text through Next. A failed Next leaves pos where it was, so a loop must stop there.
 */
#include "server/Utf8.h"

namespace server {

std::optional<char32_t> Utf8::Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads C0 and C1 are not accepted, as they could only begin overlong forms.
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos <= extra)
        return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return std::nullopt;
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Catches what the lead byte cannot tell: E0 80 80 gives 0, below the minimum 0x800, and ED A0
    // 80 gives the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += extra + 1;
    return value;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (!Next(text, pos))
            return false;
    }
    return true;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    // Stops at the first malformed sequence, so only the code points before it are counted.
    for (std::size_t pos = 0; pos < text.size() && Next(text, pos); ++count) {
    }
    return count;
}

bool Utf8::IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool Utf8::IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Malformed text comes back whole, and text of nothing but white space comes back empty. The
// result points into the caller's text.
std::string_view Utf8::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool seenText = false;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        auto c = Next(text, pos);
        if (!c)
            return text;
        if (!IsSpace(*c)) {
            if (!seenText)
                begin = start;
            seenText = true;
            end = pos;
        }
    }
    return seenText ? text.substr(begin, end - begin) : std::string_view();
}

}  // namespace server
