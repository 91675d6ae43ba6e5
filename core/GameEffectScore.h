#pragma once

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of score pop-ups.
class GameEffectScore : public GameEffectLayer {
  public:
    GameEffectScore() : GameEffectLayer(GameNodePool::Kind::Score) {}
    // A pop-up "score x multiplier" over the ball, raised by addY.
    void AddScore(engine::Node* ballNode, int score, int x, float addY);
};

}  // namespace GAME
