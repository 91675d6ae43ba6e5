/*
 * Plays a result banner that waits unseen for DELAY, shrinks to normal size while fading in, holds
 * for SHOW_TIME and hides itself. ShowEffect sets the starting look and starts the Banner routine;
 * Reset cuts it short.
 */
#include "core/GameEffectChallenge.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace GAME {

namespace {
constexpr float START_SCALE = 7.5f;
constexpr float DELAY = 0.25f;
constexpr float ZOOM_TIME = 0.25f;
constexpr float SHOW_TIME = 1;
}  // namespace

void GameEffectChallenge::ShowEffect(engine::Node* node) {
    if (!node)
        return;
    node->SetActiveFlag(true);
    node->SetLocalScale(START_SCALE);
    node->SetGroupAlpha(0);
    StopAllRoutines();
    StartRoutine(Banner(node));
}

engine::Routine GameEffectChallenge::Banner(engine::Node* node) {
    co_await engine::Seconds{DELAY};
    float elapsed = 0;
    while (elapsed < ZOOM_TIME) {
        elapsed += DeltaTime();
        const float t = elapsed < ZOOM_TIME ? elapsed / ZOOM_TIME : 1;
        // Halfway, t = 0.5 gives 7.5 - 6.5 * 0.5 = 4.25. As t is capped at 1, a long frame cannot
        // shrink the banner below its normal size.
        node->SetLocalScale(START_SCALE + (1 - START_SCALE) * t);
        node->SetGroupAlpha(t);
        co_await engine::NextFrame{};
    }
    node->SetLocalScale(1);
    node->SetGroupAlpha(1);
    co_await engine::Seconds{SHOW_TIME};
    node->SetActiveFlag(false);
}

void GameEffectChallenge::Reset() {
    StopAllRoutines();
    if (challengeCompletedNode)
        challengeCompletedNode->SetActiveFlag(false);
    if (challengeFailureNode)
        challengeFailureNode->SetActiveFlag(false);
}

}  // namespace GAME
