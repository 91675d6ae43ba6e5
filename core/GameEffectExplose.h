#pragma once

#include "core/GameEffectLayer.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of bursts of exploded balls.
class GameEffectExplose : public GameEffectLayer {
  public:
    GameEffectExplose() : GameEffectLayer(GameNodePool::Kind::BallExplose) {}
    // A burst of the colour at (x, y) of the field.
    void AddExplose(int color, const engine::Vec3& position);
};

}  // namespace GAME
