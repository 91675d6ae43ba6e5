#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace GAME {

class GameManager;

// A ball that dropped out of the field: it speeds downwards, fades, and goes back to the fall
// pool once it is far below the screen.
class BallFall : public engine::Component {
  public:
    // Set in the scene (the falling ball template).
    engine::Image* ballSprite = nullptr;
    std::vector<int> ballSpriteFrames;  // egg image per colour index

    void Init(GameManager* manager, int color);
    float GetSpeed() const { return speed; }
    float GetAcceleration() const { return acceleration; }

  protected:
    void Tick() override;

  private:
    GameManager* gameManager = nullptr;
    int color = 0;
    float speed = 0;
    float acceleration = 0;
    bool isInitSuccess = false;
};

}  // namespace GAME
