#include "core/GameX.h"

#include "core/BallX.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"

namespace GAME {

void GameX::Init(GameManager* manager) {
    gameManager = manager;
    gameNodePool = manager->gameNodePool;
}

void GameX::AddX(int) {}

int GameX::GetX() const {
    int product = 1;
    for (const engine::Node* child : GetNode().Children()) {
        if (const auto* badge = child->GetComponent<BallX>()) product *= badge->GetX();
    }
    return product;
}

void GameX::RemoveX(engine::Node* badge) { gameNodePool->PutBallX(badge); }

void GameX::Reset() {
    while (engine::Node* last = GetNode().LastChild()) gameNodePool->PutBallX(last);
}

}  // namespace GAME
