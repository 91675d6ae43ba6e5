#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace GAME {

class BallExplosePiece;
class GameManager;

// The burst of an exploded ball: a core and its shards rise, fall back and fade; 2 s after it
// started the burst hides and goes back to its pool. (Kept under its layer until the layer's
// reset, hidden bursts would pile up for as long as a game lasts, a new node for every burst.)
// The whole burst fades through its node's alpha group, added when missing.
class BallExplose : public engine::Component {
  public:
    // Set in the scene (the burst template).
    std::vector<BallExplosePiece*> listBallExplosePiece;
    engine::Node* eggNode = nullptr;

    void Init(GameManager* manager, int color);
    float GetSpeedY() const { return speedY; }
    float GetAcceleration() const { return acceleration; }

  protected:
    void Tick() override;

  private:
    engine::Routine DelayHide();

    GameManager* gameManager = nullptr;
    float speedY = 0;
    float acceleration = 0;
    bool isInitSuccess = false;
};

}  // namespace GAME
