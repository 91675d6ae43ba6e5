#include "core/GameEffectLayer.h"

#include "core/GameManager.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectLayer::Init(GameManager* manager) {
    gameManager = manager;
    gameNodePool = manager->gameNodePool;
    // Room for the whole pool, so that taking a node in play does not reach the heap.
    GetNode().ReserveChildren(gameNodePool->Made(kind));
}

void GameEffectLayer::Reset() {
    while (engine::Node* last = GetNode().LastChild())
        GiveBack(last);
}

engine::Node* GameEffectLayer::Take() {
    return gameNodePool->GetPool(kind, &GetNode());
}

void GameEffectLayer::GiveBack(engine::Node* node) {
    gameNodePool->PutPool(kind, node);
}

}  // namespace GAME
