/*
 * Declares the one object through which the game starts and clears its play-screen effects. The
 * layer pointers must be assigned before Init, since they are used without a null check.
 */
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace GAME {

class GameEffectBonusFall;
class GameEffectChallenge;
class GameEffectChat;
class GameEffectExplose;
class GameEffectFall;
class GameEffectScore;
class GameManager;

// The hub of the play screen's effect layers.
class GameEffect : public engine::Component {
  public:
    // Set in the scene.
    GameEffectExplose* gameEffectExplose = nullptr;
    GameEffectFall* gameEffectFall = nullptr;
    // No method here forwards score pop-ups or chat bubbles, so those two layers are reached
    // through their public pointers.
    GameEffectScore* gameEffectScore = nullptr;
    GameEffectBonusFall* gameEffectBonusFall = nullptr;
    GameEffectChallenge* gameEffectChallenge = nullptr;
    GameEffectChat* gameEffectChat = nullptr;

    void Init(GameManager* manager);
    void AddExplose(int color, const engine::Vec3& position);
    void AddFall(engine::Node* ballNode);
    void AddBonusFall(engine::Node* ballNode, std::string_view type);
    void ShowChallengeCompleted();
    void ShowChallengeFailure();
    void Reset();

  private:
    GameManager* gameManager = nullptr;
};

}  // namespace GAME
