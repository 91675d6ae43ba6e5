#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/Board.h"
#include "server/PeriodWindow.h"

namespace server {

// Storage of scores and nicknames, per game. Implementations are called from many threads at
// once and throw StoreError when their backend fails.
class RankStore {
  public:
    virtual ~RankStore() = default;

    // Keeps, in each window, the better of the stored score and this one. Equal scores rank by
    // who reached the score first, so an equal score changes nothing.
    virtual void SubmitScore(const std::string& game, const std::string& deviceId,
                             std::int64_t score, const PeriodWindows& windows) = 0;

    virtual void SetNickname(const std::string& game, const std::string& deviceId,
                             const std::string& nickname) = 0;

    // The device's nickname and standings.
    virtual Board ReadOwn(const std::string& game, const std::string& deviceId,
                          const PeriodWindows& windows) = 0;

    // The first topSize entries of each window.
    virtual Board::Tops ReadTops(const std::string& game, const PeriodWindows& windows,
                                 std::size_t topSize) = 0;
};

}  // namespace server
