#pragma once

#include "screens/AlphaEffect.h"

namespace GAME {

// After a delay, fades its node up to maxAlpha and back down to minAlpha; with loopEffect it
// keeps going up and down without a pause (a blink).
class FadeEfffectPingpong : public TROX::AlphaEffect {
  protected:
    engine::Routine Run() override;
};

}  // namespace GAME
