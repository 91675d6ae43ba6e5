#include "core/GameEffectScore.h"

#include "core/Score.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectScore::AddScore(engine::Node* ballNode, int score, int x, float addY) {
    engine::Node* node = Take();
    // Placed before the pop-up starts, so that its rise starts over the ball.
    node->SetLocalPosition(ballNode->LocalPosition() + engine::Vec3{0, addY, 0});
    node->FindComponent<Score>()->Init(gameManager, score, x);
}

}  // namespace GAME
