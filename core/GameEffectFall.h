#pragma once

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of balls falling out of the field.
class GameEffectFall : public GameEffectLayer {
public:
    GameEffectFall() : GameEffectLayer(GameNodePool::Kind::BallFall) {}
};

}  // namespace GAME
