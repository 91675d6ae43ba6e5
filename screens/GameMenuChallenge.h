#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "leaderboard/RankData.h"

namespace GAME {

class APIInitialization;
class ChallengeItem;
class Game;

// The menu's strip of today's best players, each a challenge. The board comes from the stored
// copy while the strip's last fetch is under half an hour old, else from the server, and from
// the stored copy of any age when the server cannot be reached.
class GameMenuChallenge : public engine::Component {
  public:
    static constexpr int CACHE_SECONDS = 30 * 60;

    // Set in the scene, in display order.
    std::vector<ChallengeItem*> challengeItems;

    void Init(Game& game);

  protected:
    void OnEnabled() override;

  private:
    // Placeholders, then the board; runs at Init and each time the menu shows.
    void Refresh();
    void Load();
    void Fetch();
    void OnFetched(const std::string& answer);
    void Show(const RankData& board);

    Game* game = nullptr;
    APIInitialization* apiInitialization = nullptr;
    bool isInitSuccess = false;
};

}  // namespace GAME
