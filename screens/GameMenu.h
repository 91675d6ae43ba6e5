#pragma once

#include "screens/SwitchesView.h"

namespace GAME {

// The main menu: play, challenge (the ranking screen), music and sound switches, rate.
class GameMenu : public SwitchesView {
  public:
    void OnPlayClick();
    void OnChallengeClick();
    // The system back action on the menu leaves the app.
    void OnPressBack() override;
};

}  // namespace GAME
