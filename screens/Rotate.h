#pragma once

#include "engine/Component.h"

namespace TROX {

// Turns its node at a steady speed for as long as it shows (spinners).
class Rotate : public engine::Component {
  public:
    // Set in the scene.
    float rotationSpeed = 30;  // degrees per second

  protected:
    void Tick() override;
};

}  // namespace TROX
