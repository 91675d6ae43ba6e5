#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    int x2SpriteFrame = 0, x3SpriteFrame = 0, x4SpriteFrame = 0, score5SpriteFrame = 0,
        score10SpriteFrame = 0, score15SpriteFrame = 0, score20SpriteFrame = 0, upSpriteFrame = 0;

    void Init(GameManager* manager, int color, std::string_view type, int numberSpawn);
    void Reset();
    void InitSprite();
    void UpdatePosition(float deltaPosition);

    void ShowEffectTwinkling();
    void HideEffectTwinkling();
    void ShowEffectBonus();
    void HideEffectBonus();
    bool IsBonus() const { return bonus; }
    bool IsCanBonus() const { return !bonus; }

    int GetColor() const { return color; }
    const std::string& GetType() const { return type; }
    int GetNumberSpawn() const { return numberSpawn; }

    // The icon of a bonus type, 0 for a type without one.
    int IconFor(std::string_view type) const;

private:
    engine::Routine Twinkle();
    engine::Routine BonusEffect();
    engine::Routine DelayBonusHide();

    GameManager* gameManager = nullptr;
    GameBall* gameBall = nullptr;
    int color = 0;
    std::string type;
    int numberSpawn = 0;
    bool bonus = false;
};

}  // namespace GAME
