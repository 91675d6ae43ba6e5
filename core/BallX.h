#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GAME {

class GameManager;
class GameX;

// One running score multiplier badge with its countdown bar.
class BallX : public engine::Component {
  public:
    // Set in the scene (the badge template).
    engine::Text* xLabel = nullptr;
    engine::Image* timeProgressBar = nullptr;

    void Init(GameManager* manager, int x, float time);
    int GetX() const { return x; }
    float GetCurrentTime() const { return currentTime; }

  protected:
    void Tick() override;

  private:
    GameManager* gameManager = nullptr;
    GameX* gameX = nullptr;
    int x = 2;
    float currentTime = 0;
    float time = 30;
};

}  // namespace GAME
