/*
 * Keeps overrides apart from the effective values, so Set wins whether it comes before or after
 * Declare.
 */
#include "engine/Settings.h"

namespace engine {

void Settings::Declare(std::string_view name, std::string_view builtIn) {
    auto over = overrides_.find(name);
    values_[std::string(name)] = over != overrides_.end() ? over->second : std::string(builtIn);
}

void Settings::Set(std::string_view name, std::string_view value) {
    overrides_[std::string(name)] = std::string(value);
    // Also makes the name visible to Has and Get before it is declared.
    values_[std::string(name)] = std::string(value);
}

bool Settings::Has(std::string_view name) const {
    return values_.find(name) != values_.end();
}

// An unknown name reads as empty; Has tells it from a declared empty value.
std::string Settings::Get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace engine
