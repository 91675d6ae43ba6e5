#pragma once

#include "screens/SwitchesView.h"

namespace GAME {

class GameMenuChallenge;

// The main menu: today's best players to challenge, play, challenge (the ranking screen),
// music and sound switches, rate.
class GameMenu : public SwitchesView {
  public:
    // Set in the scene.
    GameMenuChallenge* gameMenuChallenge = nullptr;

    // Also starts loading the challenge strip.
    void Init(Game& game) override;
    void OnPlayClick();
    void OnChallengeClick();
    // The system back action on the menu leaves the app.
    void OnPressBack() override;
};

}  // namespace GAME
