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
    // A falling copy of the field ball, in its colour and at its place.
    void AddFall(engine::Node* ballNode);
};

}  // namespace GAME
