#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace GAME {

class GameManager;
class GameNodePool;

// A score pop-up: the points of a gain float up by 20 and fade out over 1 s, then the pop-up
// goes back to the score pool. Each pop-up runs on its own.
class Score : public engine::Component {
  public:
    static constexpr float RISE = 20;
    static constexpr float DURATION = 1;

    // Set in the scene (the pop-up template).
    engine::Text* scoreLabel = nullptr;

    // Shows the base score, with " x " and the multiplier when it is above 1; starts the rise
    // from where the node is now.
    void Init(GameManager* manager, int score, int x);

  private:
    engine::Routine Rise();

    GameManager* gameManager = nullptr;
    GameNodePool* gameNodePool = nullptr;
    std::string text;  // reused, so that a pop-up builds its text without allocating
};

}  // namespace GAME
