#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/Board.h"

namespace server {

// One board (a game's period) in memory: each device's best score in the current window, kept
// in rank order in a tree that also counts its subtrees, so a device's rank and the top of the
// board cost O(log n) however many devices play. Not thread-safe: its store guards it.
class RankBoard {
  public:
    struct Score {
        std::int64_t score = 0;
        std::int64_t reached = 0;  // store-wide order of reaching: earlier ranks first
    };

    const std::string& Window() const { return window_; }
    // Empties the board for another window.
    void Reset(const std::string& window);
    // Keeps the better of the device's score and this one; an equal score changes nothing.
    void Keep(const std::string& deviceId, Score score);

    // Rank 0 and score 0 when the device has no score here.
    Board::Standing Find(const std::string& deviceId) const;
    std::int64_t ScoreOf(const std::string& deviceId) const;
    // The first count devices in rank order.
    void VisitTop(std::size_t count, const std::function<void(const std::string&)>& visit) const;

  private:
    struct Place {
        std::int64_t score;
        std::int64_t reached;
        bool operator<(const Place& other) const {
            return score != other.score ? score > other.score : reached < other.reached;
        }
    };
    using Order = __gnu_pbds::tree<Place, std::string, std::less<Place>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    std::string window_;
    Order order_;
    std::unordered_map<std::string, Score> scores_;
};

}  // namespace server
