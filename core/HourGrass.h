#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace GAME {

// The hourglass that shows the moving ball's timer.
class HourGrass : public engine::Component {
  public:
    // Set in the scene.
    engine::Image* topSprite = nullptr;
    engine::Image* bottomSprite = nullptr;
    float rotateDuration = 0.65f;

    void UpdateTime(float time);
    void Rotate();

  private:
    engine::Routine RotateOverTime();
};

}  // namespace GAME
