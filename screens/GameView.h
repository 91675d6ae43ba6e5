#pragma once

#include "engine/Component.h"

namespace GAME {

class Game;
class GameManager;
class Music;
class PlayerTracking;

// Base of the menu and of the forms that open over it and the game screen. Each keeps the scene
// controller and what it needs of it from Init, shows by its node becoming visible and hides
// by its node being hidden.
class GameView : public engine::Component {
  public:
    virtual void Init(Game& game);
    // The system back action while this view is the topmost one; a form without its own back
    // action keeps it from reaching what lies below.
    virtual void OnPressBack() {}

  protected:
    void Hide();
    void PlayClick();
    PlayerTracking& Tracking();

    Game* game = nullptr;
    GameManager* gameManager = nullptr;
    Music* music = nullptr;
};

}  // namespace GAME
