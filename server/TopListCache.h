#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/Board.h"

namespace server {

// The top lists of recent reads. Every get_top needs them and they change only when a write
// reaches them, so a write forgets exactly the lists it could change: those that show its
// device, or whose last place its score beats. Entries also age out after maxAge, which bounds
// what a server misses of writes made through other servers sharing the store. When lists age
// out, one caller refreshes them while the others go on with the old ones. Thread-safe.
class TopListCache {
  public:
    // The lists and their JSON, written once for every answer that shows them.
    struct Lists {
        Board::Tops tops;
        std::string json;
    };
    using Tops = std::shared_ptr<const Lists>;

    // maxAgeMilliseconds 0 turns the cache off.
    explicit TopListCache(std::int64_t maxAgeMilliseconds) : maxAge_(maxAgeMilliseconds) {}

    // The cached lists, or nullptr: then the caller reads the store and Keeps what it read.
    // Lists past their age are still returned while another caller refreshes them. writesSeen
    // receives what Keep needs to tell whether a write happened while the caller read the store.
    Tops Find(const std::string& game, const std::string& windows, std::size_t topSize,
              std::int64_t now, std::uint64_t& writesSeen);

    // Keeps lists read from the store after Find missed, unless a write since then changed them.
    void Keep(const std::string& game, const std::string& windows, std::size_t topSize, Tops tops,
              std::int64_t now, std::uint64_t writesSeen);

    // A score (or, without one, a nickname) the device has just written.
    void Written(const std::string& game, const std::string& deviceId,
                 std::optional<std::int64_t> score);

  private:
    static constexpr std::size_t RECENT_WRITES = 256;

    struct Write {
        std::string deviceId;
        std::optional<std::int64_t> score;
    };

    struct Entry {
        std::string windows;
        std::size_t topSize;
        Tops tops;
        std::int64_t keptAt;
        std::optional<std::int64_t> refreshingSince;
        std::unordered_set<std::string> devices;

        bool ChangedBy(const Write& write) const;
    };

    struct Game {
        std::vector<Entry> entries;
        std::deque<Write> recent;  // the last writes, newest at the back
        std::uint64_t writes = 0;
    };

    std::int64_t maxAge_;
    std::mutex mutex_;
    std::unordered_map<std::string, Game> games_;
};

}  // namespace server
