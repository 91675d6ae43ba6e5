#pragma once

#include <string_view>

#include "leaderboard/ChallengeData.h"
#include "screens/RankRow.h"

namespace GAME {

// A row of the ranking screen: a player's place, name and score in the tab's period, and the
// button that challenges them.
class RankItem : public RankRow {
  public:
    using RankRow::Init;
    void Init(Game& game, int rank, std::string_view name, int score);
    // A game against the row's player; closes the ranking and the game over form it may lie on.
    void OnChallengeClick();

  private:
    ChallengeData data;
};

}  // namespace GAME
