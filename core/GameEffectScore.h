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
};

}  // namespace GAME
