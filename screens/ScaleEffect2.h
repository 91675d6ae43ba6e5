#pragma once

#include "engine/Component.h"

namespace TROX {

// A breathing pulse: after a delay the node grows from minScale to maxScale and shrinks back,
// with a pause after each half; with loopEffect again after delayLoop.
class ScaleEffect2 : public engine::Component {
  public:
    // Set in the scene.
    float minScale = 0.9f;
    float maxScale = 1.1f;
    float duration = 1;
    float delay = 0.5f;
    float startDelay = 1;
    float delayLoop = 1;
    bool loopEffect = false;

  protected:
    void OnEnabled() override { StartRoutine(Breathe()); }

  private:
    engine::Routine Breathe();
};

}  // namespace TROX
