#pragma once

namespace GAME {

// What the game screen asks of the scene controller that owns the screens and forms. The scene
// controller implements it and hands itself to the orchestrator at start-up.
class GameHost {
  public:
    virtual ~GameHost() = default;
    virtual void ShowPauseForm() = 0;
    virtual void ShowReviveForm() = 0;
    virtual void ShowGameOverForm() = 0;
    virtual void ShowGiftForm() = 0;
    virtual void AddNumberPlayGame() = 0;
    virtual int GetNumberPlayGame() = 0;
    virtual void InitShowBanner() = 0;
};

}  // namespace GAME
