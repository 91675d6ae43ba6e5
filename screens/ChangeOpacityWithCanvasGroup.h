#pragma once

#include "screens/AlphaEffect.h"

namespace TROX {

// Like FadeEffect, but only on a node that already has an alpha group (it adds none), and
// between loops the node rests at maxAlpha through the delay before fading in again.
class ChangeOpacityWithCanvasGroup : public AlphaEffect {
  protected:
    engine::Routine Run() override;
};

}  // namespace TROX
