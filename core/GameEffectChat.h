#pragma once

#include "core/GameEffectLayer.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of chat bubbles on big gains.
class GameEffectChat : public GameEffectLayer {
public:
    GameEffectChat() : GameEffectLayer(GameNodePool::Kind::PlayerChat) {}
};

}  // namespace GAME
