#pragma once

#include "core/GameHost.h"
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace GAME {

class GameManager;
class Music;

// The top controller of the scene "Game": wires every controller and form at start-up, switches
// between the menu and the game screen, and opens and closes forms on behalf of the rules.
class Game : public engine::Component, public GameHost {
  public:
    // Set in the scene.
    Music* music = nullptr;
    GameManager* gameManager = nullptr;
    engine::Node* menuNode = nullptr;

    void ShowGame();
    void ShowGameNow();
    void ShowMenu();
    void ShowMenuNow();
    bool IsGameScreenVisible() const;

    void ShowPauseForm() override;
    void ShowReviveForm() override;
    void ShowGameOverForm() override;
    void ShowGiftForm() override;
    void AddNumberPlayGame() override;
    int GetNumberPlayGame() override;
    void InitShowBanner() override;

  protected:
    void Start() override;
};

}  // namespace GAME
