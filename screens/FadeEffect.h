#pragma once

#include "screens/AlphaEffect.h"

namespace GAME {

// Fades its node in from minAlpha to maxAlpha after a delay; with loopEffect, over and over.
class FadeEffect : public TROX::AlphaEffect {
  protected:
    engine::Routine Run() override;
};

}  // namespace GAME
