#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace GAME {

class GameManager;
class GameNodePool;

// The stack of running score multipliers; its children are the badges.
class GameX : public engine::Component {
  public:
    // Where a new badge is attached on the stack node.
    static constexpr engine::Vec3 BADGE_POSITION{1, 1, 1};
    // Distance between neighbouring badges of the row.
    static constexpr float BADGE_PITCH = 84;

    void Init(GameManager* manager);
    void AddX(int x);
    // The product of the running multipliers; 1 when none runs.
    int GetX() const;
    void RemoveX(engine::Node* badge);
    void Reset();

  protected:
    void Tick() override;

  private:
    void LayOutRow();

    GameManager* gameManager = nullptr;
    GameNodePool* gameNodePool = nullptr;
};

}  // namespace GAME
