#pragma once

#include "engine/Component.h"

namespace GAME {

// Swings its node between two angles, turning the shorter way with a smooth start and stop and
// resting between turns. Only while `loop` is set; with it off the node stays still.
class RotateEffectPingPong : public engine::Component {
  public:
    // Set in the scene.
    bool loop = false;
    float rotateDuration = 1;
    float angleStart = 0;
    float angleEnd = 360;
    float delayBetweenPingPong = 0.5f;

  protected:
    void OnEnabled() override;

  private:
    engine::Routine Swing();
    engine::Routine TurnTo(float target);
};

}  // namespace GAME
