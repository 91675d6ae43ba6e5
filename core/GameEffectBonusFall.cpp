/*
 * Puts a pooled icon at the ball's local position and hands it the bonus type; the ball is only
 * read.
 */
#include "core/GameEffectBonusFall.h"

#include "core/BallBonusFall.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectBonusFall::AddBonusFall(engine::Node* ballNode, std::string_view type) {
    engine::Node* node = Take();
    node->SetLocalPosition(ballNode->LocalPosition());
    node->FindComponent<BallBonusFall>()->Init(gameManager, type);
}

}  // namespace GAME
