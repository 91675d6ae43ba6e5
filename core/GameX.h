#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace GAME {

class GameManager;
class GameNodePool;

// The stack of running score multipliers; its children are the badges.
class GameX : public engine::Component {
public:
    void Init(GameManager* manager);
    void AddX(int x);
    // The product of the running multipliers; 1 when none runs.
    int GetX() const;
    void RemoveX(engine::Node* badge);
    void Reset();

private:
    GameManager* gameManager = nullptr;
    GameNodePool* gameNodePool = nullptr;
};

}  // namespace GAME
