#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace GAME {

class GameManager;

// The challenge result banner shown at the end of a Challenge game.
class GameEffectChallenge : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* challengeCompletedNode = nullptr;
    engine::Node* challengeFailureNode = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    void ShowEffectChallengeCompleted() { ShowEffect(challengeCompletedNode); }
    void ShowEffectChallengeFailure() { ShowEffect(challengeFailureNode); }
    void ShowEffect(engine::Node* node);
    void Reset();

  private:
    engine::Routine Banner(engine::Node* node);

    GameManager* gameManager = nullptr;
};

}  // namespace GAME
