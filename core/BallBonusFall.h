#pragma once

#include <string>
#include <string_view>

#include "core/BonusIcons.h"
#include "engine/Component.h"

namespace engine {
class Image;
}

namespace GAME {

class GameManager;

// The icon of a bonus type dropping from the bonus ball that awarded it. It moves straight down
// on screen (in the world frame) and goes back to its pool once it is far below the screen.
class BallBonusFall : public engine::Component {
  public:
    // Set in the scene (the bonus icon template).
    engine::Image* typeSprite = nullptr;
    BonusIcons icons;  // one per bonus type

    void Init(GameManager* manager, std::string_view type);
    const std::string& GetType() const { return type; }
    float GetSpeed() const { return speed; }

  protected:
    void Tick() override;

  private:
    GameManager* gameManager = nullptr;
    float speed = 0;
    float acceleration = 0;
    std::string type;
    bool initSuccess = false;
};

}  // namespace GAME
