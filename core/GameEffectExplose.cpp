#include "core/GameEffectExplose.h"

#include "core/BallExplose.h"
#include "engine/Node.h"

namespace GAME {

void GameEffectExplose::AddExplose(int color, const engine::Vec3& position) {
    engine::Node* node = Take();
    node->GetComponent<BallExplose>()->Init(gameManager, color);
    node->SetActive(true);
    node->SetLocalPosition({position.x, position.y, 0});
}

}  // namespace GAME
