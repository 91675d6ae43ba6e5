/*
 * Looks a key up and renders only on a miss; map nodes stay put, so returned references survive
 * later inserts.
 */
#include "app/sound/NoteCache.h"

namespace sound {

const std::vector<float>& NoteCache::Get(const std::string& key,
                                         const std::function<std::vector<float>()>& render) {
    const auto found = notes_.find(key);
    if (found != notes_.end()) {
        return found->second;
    }
    return notes_.emplace(key, render()).first->second;
}

}  // namespace sound
