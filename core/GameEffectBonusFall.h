#pragma once

#include <string_view>

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of bonus icons falling from bonus balls.
class GameEffectBonusFall : public GameEffectLayer {
  public:
    GameEffectBonusFall() : GameEffectLayer(GameNodePool::Kind::BallBonusFall) {}
    // The icon of the awarded type, dropping from the ball.
    void AddBonusFall(engine::Node* ballNode, std::string_view type);
};

}  // namespace GAME
