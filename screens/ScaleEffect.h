#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace TROX {

// A pop: the node starts small, swells past its full size by overshootScale and settles; with
// loopEffect it then shrinks back (swelling first) and pops again, a delay before each cycle.
// Sizes are factors of the node's scale when it became visible.
class ScaleEffect : public engine::Component {
  public:
    // Set in the scene.
    float minScale = 0.2f;
    float maxScale = 2;
    float startDelay = 1;
    float duration = 2;
    bool loopEffect = true;
    float overshootScale = 0.2f;

  protected:
    void OnEnabled() override;

  private:
    engine::Routine Pulse();

    engine::Vec3 originalScale{1, 1, 1};
    bool increasing = true;
};

}  // namespace TROX
