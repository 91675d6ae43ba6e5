#pragma once

#include <string_view>

#include "platform/Singleton.h"

namespace GAME {

class GameManager;

// The random choices of the rules: colours of new balls and the bonus types that bonus balls
// award.
class GameRandom : public TROX::Singleton<GameRandom> {
  public:
    void SetGameManager(GameManager* manager) { gameManager = manager; }
    // Uniform in 0 .. colours in play - 1.
    int GetRandomBallColor();
    // One of the eight bonus types, each with probability 1/8.
    std::string_view GetRandomBallBonus();

  private:
    GameManager* gameManager = nullptr;
};

}  // namespace GAME
