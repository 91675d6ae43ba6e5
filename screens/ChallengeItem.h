#pragma once

#include <optional>

#include "leaderboard/RankDataItem.h"
#include "screens/RankRow.h"

namespace GAME {

// A row of the menu's challenge strip: one of today's best players; a tap starts a game that
// has to beat their score of today.
class ChallengeItem : public RankRow {
  public:
    void Init(Game& game) override;
    void SetData(const RankDataItem& entry);
    // The placeholder row: "?", "???", "???", and no player to challenge.
    void Reset();
    void OnClick();

  private:
    std::optional<RankDataItem> data;
};

}  // namespace GAME
