/*
 * Checks the length and each character of a UUID, lowering letters as it goes.
 */
#include "server/DeviceIdText.h"

#include <cctype>

namespace server {

std::optional<std::string> DeviceIdText::Read(std::string_view text) {
    if (text.size() != 36)
        return std::nullopt;
    std::string id(text);
    for (std::size_t i = 0; i < id.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        // Groups of 8-4-4-4-12 digits put the dashes at these indexes.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : std::isxdigit(c) == 0)
            return std::nullopt;
        id[i] = static_cast<char>(std::tolower(c));
    }
    return id;
}

}  // namespace server
