#pragma once

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of bonus icons falling from bonus balls.
class GameEffectBonusFall : public GameEffectLayer {
public:
    GameEffectBonusFall() : GameEffectLayer(GameNodePool::Kind::BallBonusFall) {}
};

}  // namespace GAME
