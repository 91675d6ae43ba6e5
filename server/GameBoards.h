#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/Board.h"
#include "server/PeriodWindow.h"
#include "server/RankOrder.h"

namespace server {

// One game's boards in memory: each device's nickname and best score in the current window of
// every period, found with one lookup, and each period's rank order, so a device's standings
// cost one search per period, not a count of everyone ahead. Not thread-safe: its store guards
// it.
class GameBoards {
  public:
    struct Score {
        std::int64_t score = 0;
        std::int64_t reached = 0;  // store-wide order of reaching: earlier ranks first
    };

    // Keeps the better of the device's score in the period's window and this one; an equal
    // score changes nothing. Another window than the board's starts the board over.
    void KeepScore(const std::string& deviceId, std::size_t period, const std::string& window,
                   Score score);
    // The same in every period's window.
    void KeepScores(const std::string& deviceId, const PeriodWindows& windows, Score score);
    void SetNickname(const std::string& deviceId, const std::string& nickname);

    // Whether score beats the device's best in some period's window.
    bool Improves(const std::string& deviceId, std::int64_t score,
                  const PeriodWindows& windows) const;
    // Rank 0 and score 0 in a period where the device has no score in that window.
    Board Standings(const std::string& deviceId, const PeriodWindows& windows) const;
    // The first topSize entries of each period's window.
    Board::Tops Tops(const PeriodWindows& windows, std::size_t topSize) const;

  private:
    struct Best {
        std::uint64_t generation = 0;  // the board's when kept; 0 for none
        Score score;
    };
    struct Device {
        std::string nickname;
        std::array<Best, PERIOD_COUNT> best;
    };
    struct PeriodBoard {
        std::string window;
        std::uint64_t generation = 0;  // new for each window, so older bests are ignored
        // Its entries point at the keys of devices_, which stay put while they are in the map.
        RankOrder order;
    };

    void Keep(const std::string& deviceId, Device& device, std::size_t period,
              const std::string& window, Score score);
    // The device's best in the period when the board holds that window; nullptr without one.
    const Score* Current(const Device& device, std::size_t period,
                         const PeriodWindows& windows) const;

    std::array<PeriodBoard, PERIOD_COUNT> boards_;
    std::uint64_t generations_ = 0;
    std::unordered_map<std::string, Device> devices_;
};

}  // namespace server
