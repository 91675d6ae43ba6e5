#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8 {
  public:
    // The code point at pos, advancing pos past it; nothing when the bytes there are not UTF-8.
    static std::optional<char32_t> Next(std::string_view text, std::size_t& pos);

    static bool IsValid(std::string_view text);
    // Counts code points of text that IsValid accepts.
    static std::size_t Length(std::string_view text);
    // Unicode White_Space, which trimming removes.
    static bool IsSpace(char32_t c);
    // C0, DEL, C1 and the bidirectional overrides that could reorder a neighbour's row.
    static bool IsControl(char32_t c);
    // The text without leading and trailing white space.
    static std::string_view Trim(std::string_view text);
};

}  // namespace server
