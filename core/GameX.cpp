#include "core/GameX.h"

#include "core/BallX.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"

namespace GAME {

void GameX::Init(GameManager* manager) {
    gameManager = manager;
    gameNodePool = manager->gameNodePool;
    // Room for the whole pool of badges, so that adding one in play does not reach the heap.
    GetNode().ReserveChildren(gameNodePool->Made(GameNodePool::Kind::BallX));
}

void GameX::AddX(int x) {
    engine::Node* node = gameNodePool->GetBallX(&GetNode());
    node->FindComponent<BallX>()->Init(gameManager, x, Config::BALL_BONUS_X_TIME);
    node->SetLocalPosition(BADGE_POSITION);
    node->SetLocalScale(1);
}

int GameX::GetX() const {
    int product = 1;
    for (const engine::Node* child : GetNode().Children()) {
        if (const auto* badge = child->FindComponent<BallX>())
            product *= badge->GetX();
    }
    return product;
}

void GameX::RemoveX(engine::Node* badge) {
    gameNodePool->PutBallX(badge);
}

void GameX::Reset() {
    while (engine::Node* last = GetNode().LastChild())
        gameNodePool->PutBallX(last);
}

void GameX::Tick() {
    LayOutRow();
}

// Every badge is attached at the same spot, so several running multipliers would cover each
// other; the row spreads them to the right of that spot, oldest first, and closes up as badges
// expire. A new badge sits at the spot itself until the next frame's layout.
void GameX::LayOutRow() {
    const auto& badges = GetNode().Children();
    for (std::size_t i = 0; i < badges.size(); ++i) {
        badges[i]->SetLocalPosition(BADGE_POSITION + engine::Vec3{float(i) * BADGE_PITCH, 0, 0});
    }
}

}  // namespace GAME
