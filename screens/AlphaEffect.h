#pragma once

#include "engine/Component.h"

namespace TROX {

// Base of the effects that fade their node (and its children, through the node's alpha group)
// between two opacities. The effect starts over each time the node becomes visible.
class AlphaEffect : public engine::Component {
  public:
    // Set in the scene.
    float minAlpha = 0;
    float maxAlpha = 1;
    float startDelay = 1;
    float duration = 2;
    bool loopEffect = false;

  protected:
    void OnEnabled() override { StartRoutine(Run()); }
    virtual engine::Routine Run() = 0;
    void SetAlpha(float alpha);
    engine::Routine FadeTo(float alpha);
};

}  // namespace TROX
