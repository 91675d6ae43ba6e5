#pragma once

#include "engine/Component.h"

namespace TROX {

// Rocks its node from side to side for `duration`, then rests, for as long as loopEffect is
// set (with it off, nothing happens): a nudge that draws the eye to a button.
class ShakeEffect : public engine::Component {
  public:
    // Set in the scene.
    float shakeAngle = 30;  // degrees either side
    float shakeSpeed = 2;   // swings per second
    float duration = 2;
    float restDuration = 0.5f;
    bool loopEffect = true;

  protected:
    void OnEnabled() override;

  private:
    engine::Routine Shake();

    float originalRotation = 0;
};

}  // namespace TROX
