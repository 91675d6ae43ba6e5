#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace TROX {

// Spins an image after a delay: the speed eases up to maxRotationSpeed over `duration`, then
// the spin stops at once; with loopEffect it spins again after the delay.
class RotateEffect : public engine::Component {
  public:
    // Set in the scene; the node of the image to spin (this node when unset).
    engine::Node* image = nullptr;
    float maxRotationSpeed = 1000;  // degrees per second
    float startDelay = 1;
    float duration = 4;
    bool loopEffect = false;

  protected:
    void OnEnabled() override { StartRoutine(Spin()); }

  private:
    engine::Routine Spin();
};

}  // namespace TROX
