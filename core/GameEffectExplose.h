#pragma once

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of bursts of exploded balls.
class GameEffectExplose : public GameEffectLayer {
public:
    GameEffectExplose() : GameEffectLayer(GameNodePool::Kind::BallExplose) {}
};

}  // namespace GAME
