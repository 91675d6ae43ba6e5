#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BonusIcons.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace GAME {

class GameBall;
class GameBallNew;
class GameManager;
class GameNodePool;
class Music;

// A shooter ball: waiting in the launcher or the next slot, or flying. While it flies it moves
// in sub-steps, bounces off the sides and looks for the moving ball and the field.
class BallShoot : public engine::Component {
  public:
    // Set in the scene (the shot ball template).
    engine::Node* bomNode = nullptr;
    engine::Image* ballSprite = nullptr;
    engine::Image* ballHighScoreSprite = nullptr;
    std::vector<int> ballSpriteFrames;
    std::vector<int> ballHighLightSpriteFrames;
    engine::Image* typeSprite = nullptr;
    BonusIcons icons;  // one per bonus type

    void Init(GameManager* manager, int color, std::string_view type);
    void ShowHighLight(bool on);
    void InitSprite();
    void SetSpeed(float addX, float addY);
    void SetColor(int color);
    void SetType(std::string_view type);
    int GetColor() const { return color; }
    const std::string& GetType() const { return type; }
    float GetAddX() const { return addX; }
    float GetAddY() const { return addY; }
    bool IsMoving() const { return addX != 0 || addY != 0; }
    bool IsHighLight() const { return highLight; }
    void Reset();

  protected:
    void Tick() override;

  private:
    // One sub-step of flight; lowestEgg is the field's lowest egg (see Tick).
    void UpdateMoveByDeltaAndCheckCollision(float h, float lowestEgg);
    bool IsCollisionBallNew();
    void CheckCollisionBall(float lowestEgg);

    GameManager* gameManager = nullptr;
    GameBall* gameBall = nullptr;
    GameNodePool* gameNodePool = nullptr;
    GameBallNew* gameBallNew = nullptr;
    Music* music = nullptr;
    int color = 0;
    std::string type;
    float addX = 0;
    float addY = 0;
    bool highLight = false;
};

}  // namespace GAME
