#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace GAME {

class GameBallNew;
class GameManager;

// The moving ball: climbs at 45 degrees, bouncing off the sides, until a shot hits it or it
// escapes past the top.
class BallNew : public engine::Component {
  public:
    // Set in the scene (the moving ball template).
    engine::Image* ballSprite = nullptr;
    std::vector<int> ballSpriteFrames;

    void Init(GameManager* manager, int color, float speed);
    void Reset();
    void InitSprite();
    int GetColor() const { return color; }
    float GetSpeed() const { return speed; }
    float GetAddX() const { return addX; }

  protected:
    void Tick() override;

  private:
    GameManager* gameManager = nullptr;
    GameBallNew* gameBallNew = nullptr;
    int color = 0;
    float speed = 0;
    float addX = 1;
    float addY = 1;
};

}  // namespace GAME
