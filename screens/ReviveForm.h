#pragma once

#include "screens/GameView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GAME {

// The offer to play on for a rewarded ad when the field has reached the bottom line, with a
// countdown; when it runs out, or the player declines, the game ends.
class ReviveForm : public GameView {
  public:
    // Set in the scene.
    engine::Image* reviveProgressBar = nullptr;  // its fill shows the time left
    engine::Text* reviveTimeLabel = nullptr;

    void OnReviveClick();
    void OnCloseClick();
    void OnPressBack() override;

  protected:
    void OnEnabled() override;
    void Tick() override;

  private:
    void ShowTimeLeft();

    // Seconds left; kept in double so that whole seconds of 1/60 s frames land on the second.
    double reviveTime = 10;
};

}  // namespace GAME
