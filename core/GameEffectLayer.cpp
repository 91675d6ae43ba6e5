#include "core/GameEffectLayer.h"

#include "core/GameManager.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectLayer::Init(GameManager* manager) {
    gameManager = manager;
    gameNodePool = manager->gameNodePool;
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
