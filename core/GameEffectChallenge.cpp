#include "core/GameEffectChallenge.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace GAME {

void GameEffectChallenge::ShowEffect(engine::Node* node) {
    if (!node) return;
    node->SetActive(true);
    node->SetLocalScale(7.5f);
    node->SetGroupAlpha(0);
    StopAllRoutines();
    StartRoutine(Banner(node));
}

engine::Routine GameEffectChallenge::Banner(engine::Node* node) {
    co_await engine::Seconds{0.25f};
    node->SetLocalScale(1);
    node->SetGroupAlpha(1);
    co_await engine::Seconds{1.0f};
    node->SetActive(false);
}

void GameEffectChallenge::Reset() {
    if (challengeCompletedNode) challengeCompletedNode->SetActive(false);
    if (challengeFailureNode) challengeFailureNode->SetActive(false);
}

}  // namespace GAME
