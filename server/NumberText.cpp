/*
 * Turns decimal text into an integer within given bounds, refusing all else.
 */
#include "server/NumberText.h"

#include <charconv>

namespace server {

std::optional<std::int64_t> NumberText::Parse(std::string_view text, std::int64_t minimum,
                                              std::int64_t maximum) {
    // from_chars itself would accept a leading minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches overflow and trailing text: "12x" parses as 12 but stops before the end.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace server
