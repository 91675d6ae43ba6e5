/*
 * Hands out ids as positions in the name list, with a map for the way back.
 */
#include "engine/SpriteRegistry.h"

namespace engine {

int SpriteRegistry::Id(std::string_view name) {
    if (name.empty())
        return 0;
    // Zero means not found, which works because slot 0 holds the empty name.
    if (int found = Find(name))
        return found;
    const int id = int(names_.size());
    names_.emplace_back(name);
    ids_.emplace(names_.back(), id);
    return id;
}

int SpriteRegistry::Find(std::string_view name) const {
    auto it = ids_.find(std::string(name));
    return it == ids_.end() ? 0 : it->second;
}

const std::string& SpriteRegistry::Name(int id) const {
    // Ids out of range give the empty name.
    return id > 0 && std::size_t(id) < names_.size() ? names_[id] : names_[0];
}

}  // namespace engine
