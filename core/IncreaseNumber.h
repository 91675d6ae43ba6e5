#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace GAME {

class GameHost;
class Music;

// A rolling number label: counts up to its target a step per frame.
class IncreaseNumber : public engine::Component {
  public:
    static constexpr float MIN_STEP = 0.15f;
    static constexpr float TICK_TIME = 0.05f;

    // Set in the scene.
    engine::Text* numberLabel = nullptr;
    float timeIncrease = 1;
    bool sound = false;

    // Only the game-over form's counters get a sound player to tick with.
    void Init(GameHost* game, Music* music);
    void SetNumber(float n);
    void AddNumber(int add);
    float GetNumber() const { return number; }
    float GetCurrentNumber() const { return currentNumber; }
    void InitNumberLabel();
    void InitValueIncrease(int add);

  protected:
    void Tick() override;

  private:
    GameHost* game = nullptr;
    Music* music = nullptr;
    float time = 0;
    float currentNumber = 0;
    float number = 0;
    float increaseValue = 0;
};

}  // namespace GAME
