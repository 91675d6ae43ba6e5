/*
 * Copies a field ball's place and colour onto a pooled node; the node passed in must carry a Ball
 * component.
 */
#include "core/GameEffectFall.h"

#include "core/Ball.h"
#include "core/BallFall.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectFall::AddFall(engine::Node* ballNode) {
    engine::Node* node = Take();
    node->SetLocalPosition(ballNode->LocalPosition());
    node->FindComponent<BallFall>()->Init(gameManager, ballNode->FindComponent<Ball>()->GetColor());
}

}  // namespace GAME
