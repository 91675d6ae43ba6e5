#pragma once

#include <string_view>

#include "screens/GameView.h"

namespace engine {
class Node;
}

namespace GAME {

class GameInfo;
class GoogleAdsNaiveItem;
class IncreaseNumber;

// Opens a moment after a game ended: the score rolls up, the best score shows, a badge
// announces a new record, the score goes to the leaderboard, and the player replays, goes home,
// opens the ranking, shares or rates.
class GameOverForm : public GameView {
  public:
    static constexpr float NEW_BADGE_DELAY = 1.5f;
    static constexpr std::string_view SHARE_TITLE = "I think you will like Plindo";

    // Set in the scene.
    IncreaseNumber* scoreIncreaseNumber = nullptr;
    IncreaseNumber* highScoreIncreaseNumber = nullptr;
    engine::Node* newNode = nullptr;
    GoogleAdsNaiveItem* googleAdsNaiveItem = nullptr;

    void Init(Game& game) override;
    void OnPlayClick();
    void OnHomeClick();
    void OnRankClick();
    void OnShareClick();
    void OnRateClick();
    // A replay without the tracking, the click or the banner of the replay button.
    void OnPressBack() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void ActivateNewNode();
    void Replay();
    void UpdateHighScore(int finalScore);
    void CountMatch();

    GameInfo* gameInfo = nullptr;
    int score = 0;
};

}  // namespace GAME
