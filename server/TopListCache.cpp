/*
 * Keeps top lists per game and drops them when a write could change them. A Find that misses hands
 * out the game's write count; the caller reads the store and passes that count to Keep, which
 * checks the writes made since then against the new lists. Written drops the lists it affects and
 * logs the write for that check. One mutex guards the games and their entries.
 */
#include "server/TopListCache.h"

#include <algorithm>

namespace server {

bool TopListCache::Entry::ChangedBy(const Write& write) const {
    if (devices.contains(write.deviceId))
        return true;
    // Without a score this is a nickname, which shows only where the device is listed.
    if (!write.score)
        return false;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        const auto& list = tops->tops[period];
        // An equal score ranks after those already listed, so it has to beat the last.
        if (list.size() < topSize || *write.score > list.back().scores[period])
            return true;
    }
    return false;
}

TopListCache::Tops TopListCache::Find(const std::string& game, const std::string& windows,
                                      std::size_t topSize, std::int64_t now,
                                      std::uint64_t& writesSeen) {
    if (maxAge_ <= 0)
        return nullptr;
    std::lock_guard lock(mutex_);
    Game& state = games_[game];
    writesSeen = state.writes;
    for (Entry& entry : state.entries) {
        if (entry.windows != windows || entry.topSize != topSize)
            continue;
        // A clock set back before keptAt makes the entry count as old.
        if (now - entry.keptAt < maxAge_ && now >= entry.keptAt)
            return entry.tops;
        // Another caller is refreshing; one that never came back is given up after maxAge.
        if (entry.refreshingSince && now - *entry.refreshingSince < maxAge_ &&
            now >= *entry.refreshingSince) {
            return entry.tops;
        }
        // This caller gets nothing and becomes the refresher, while later ones get the old lists.
        entry.refreshingSince = now;
        return nullptr;
    }
    return nullptr;
}

void TopListCache::Keep(const std::string& game, const std::string& windows, std::size_t topSize,
                        Tops tops, std::int64_t now, std::uint64_t writesSeen) {
    if (maxAge_ <= 0)
        return;
    Entry entry{windows, topSize, std::move(tops), now, std::nullopt, {}};
    for (const auto& list : entry.tops->tops) {
        for (const auto& item : list)
            entry.devices.insert(item.deviceId);
    }
    std::lock_guard lock(mutex_);
    Game& state = games_[game];
    std::uint64_t missed = state.writes - writesSeen;
    // The log holds the last 256 writes. If 300 came since Find, 44 can no longer be checked, so
    // the lists are not kept; if 3 came, only the last three are tested.
    if (missed > state.recent.size())
        return;
    for (auto write = state.recent.end() - static_cast<std::ptrdiff_t>(missed);
         write != state.recent.end(); ++write) {
        if (entry.ChangedBy(*write))
            return;
    }
    // One entry per top size: lists of an earlier day or of other windows are done with.
    std::erase_if(state.entries, [&](const Entry& old) { return old.topSize == topSize; });
    state.entries.push_back(std::move(entry));
}

void TopListCache::Written(const std::string& game, const std::string& deviceId,
                           std::optional<std::int64_t> score) {
    if (maxAge_ <= 0)
        return;
    std::lock_guard lock(mutex_);
    Game& state = games_[game];
    Write write{deviceId, score};
    std::erase_if(state.entries, [&](const Entry& entry) { return entry.ChangedBy(write); });
    state.recent.push_back(std::move(write));
    if (state.recent.size() > RECENT_WRITES)
        state.recent.pop_front();
    ++state.writes;
}

}  // namespace server
