/*
 * Sets a pooled burst to the colour and places it at the given x and y, with z forced to 0.
 */
#include "core/GameEffectExplose.h"

#include "core/BallExplose.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectExplose::AddExplose(int color, const engine::Vec3& position) {
    engine::Node* node = Take();
    node->FindComponent<BallExplose>()->Init(gameManager, color);
    node->SetActiveFlag(true);
    node->SetLocalPosition({position.x, position.y, 0});
}

}  // namespace GAME
