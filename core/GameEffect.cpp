/*
 * Passes each effect request from the game to the layer that draws it. Init must run before the
 * other calls, because it gives every layer the manager, from which the pooled layers also take
 * their node pool. Reset then clears all the layers between games.
 */
#include "core/GameEffect.h"

#include "core/GameEffectBonusFall.h"
#include "core/GameEffectChallenge.h"
#include "core/GameEffectChat.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameEffectScore.h"

namespace GAME {

void GameEffect::Init(GameManager* manager) {
    gameManager = manager;
    gameEffectExplose->Init(manager);
    gameEffectFall->Init(manager);
    gameEffectScore->Init(manager);
    gameEffectBonusFall->Init(manager);
    gameEffectChallenge->Init(manager);
    gameEffectChat->Init(manager);
}

void GameEffect::AddExplose(int color, const engine::Vec3& position) {
    gameEffectExplose->AddExplose(color, position);
}

void GameEffect::AddFall(engine::Node* ballNode) {
    gameEffectFall->AddFall(ballNode);
}

void GameEffect::AddBonusFall(engine::Node* ballNode, std::string_view type) {
    gameEffectBonusFall->AddBonusFall(ballNode, type);
}

void GameEffect::ShowChallengeCompleted() {
    gameEffectChallenge->ShowEffectChallengeCompleted();
}

void GameEffect::ShowChallengeFailure() {
    gameEffectChallenge->ShowEffectChallengeFailure();
}

// The pooled layers hand their nodes back to the pool here; the challenge layer has none and only
// stops and hides its banners.
void GameEffect::Reset() {
    gameEffectExplose->Reset();
    gameEffectFall->Reset();
    gameEffectScore->Reset();
    gameEffectBonusFall->Reset();
    gameEffectChat->Reset();
    gameEffectChallenge->Reset();
}

}  // namespace GAME
