#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "server/Board.h"
#include "server/RankOrder.h"

namespace server {

// One board (a game's period) in memory: each device's best score in the current window, kept
// in rank order, so a device's rank and the top of the board cost a search, not a count of
// everyone ahead. Not thread-safe: its store guards it.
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
    std::string window_;
    // Its entries point at the keys of scores_, which stay put while they are in the map.
    RankOrder order_;
    std::unordered_map<std::string, Score> scores_;
};

}  // namespace server
