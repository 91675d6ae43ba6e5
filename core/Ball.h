#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BonusIcons.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace GAME {

class GameBall;
class GameManager;

// A ball (egg) of the field.
class Ball : public engine::Component {
  public:
    // Set in the scene (the ball template).
    engine::Node* bomNode = nullptr;
    engine::Image* ballSprite = nullptr;
    std::vector<int> ballSpriteFrames;  // egg image per colour index
    engine::Image* typeSprite = nullptr;
    BonusIcons icons;  // one per bonus type

    void Init(GameManager* manager, int color, std::string_view type, int numberSpawn);
    void Reset();
    void InitSprite();

    void ShowEffectTwinkling();
    void HideEffectTwinkling();
    void ShowEffectBonus();
    void HideEffectBonus();
    bool IsBonus() const { return bonus; }
    bool IsCanBonus() const { return !bonus; }

    int GetColor() const { return color; }
    const std::string& GetType() const { return type; }
    int GetNumberSpawn() const { return numberSpawn; }

    static constexpr float TWINKLE_LOW_ALPHA = 0.25f;
    static constexpr float TWINKLE_FADE_TIME = 0.2f;
    static constexpr float BONUS_HIGH_SCALE = 1.2f;
    static constexpr float BONUS_LOW_SCALE = 0.8f;
    static constexpr float BONUS_PULSE_TIME = 0.15f;

  private:
    engine::Routine Twinkle();
    engine::Routine BonusEffect();
    engine::Routine DelayBonusHide();
    // Linear steps from the value at the step's start to the target, landing on it exactly.
    engine::Routine FadeTo(float targetAlpha, float duration);
    engine::Routine ScaleOverTime(float toScale, float duration);
    // The node whose alpha group twinkles: the egg's.
    engine::Node& EggNode() const;

    GameManager* gameManager = nullptr;
    GameBall* gameBall = nullptr;
    int color = 0;
    std::string type;
    int numberSpawn = 0;
    bool bonus = false;
};

}  // namespace GAME
