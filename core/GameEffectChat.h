#pragma once

#include "core/GameEffectLayer.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace GAME {

// The layer of chat bubbles on big gains. One bubble glides at a time.
class GameEffectChat : public GameEffectLayer {
  public:
    static constexpr int MIN_SCORE = 500;
    static constexpr float GLIDE_TIME = 1;

    GameEffectChat() : GameEffectLayer(GameNodePool::Kind::PlayerChat) {}
    // A praise bubble under the ball when the gain (before the multiplier) is big enough.
    void AddChat(engine::Node* ballNode, int score);
    void Reset() override;

  private:
    engine::Routine Glide(engine::Node* node, engine::Vec3 to);

    engine::Node* gliding = nullptr;  // the bubble of the running glide
};

}  // namespace GAME
