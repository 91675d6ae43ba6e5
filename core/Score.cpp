/*
 * Fills a pop-up's label and runs its rise and fade, one step per frame, until the node returns
 * itself to the pool.
 */
#include "core/Score.h"

#include <charconv>

#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/Text.h"
#include "platform/Utils.h"

namespace GAME {

void Score::Init(GameManager* manager, int score, int x) {
    gameManager = manager;
    gameNodePool = manager->gameNodePool;
    text.assign(TROX::Utils::NumberWithCommas(score));
    if (x > 1) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, x).ptr;
        text.append(" x ").append(digits, end);
    }
    scoreLabel->SetText(text);
    StartRoutine(Rise());
}

engine::Routine Score::Rise() {
    engine::Node& node = GetNode();
    node.AddAlphaGroup();
    // A recycled pop-up ended its last run at alpha 0 and must be made visible again.
    node.SetGroupAlpha(1);
    const engine::Vec3 start = node.LocalPosition();
    const engine::Vec3 end = start + engine::Vec3{0, RISE, 0};
    float elapsed = 0;
    while (elapsed < DURATION) {
        // Halfway, t is 0.5: the node is 10 units up at alpha 0.5.
        const float t = elapsed / DURATION;
        node.SetLocalPosition(start + (end - start) * t);
        node.SetGroupAlpha(1 - t);
        co_await engine::NextFrame{};
        elapsed += DeltaTime();
    }
    node.SetLocalPosition(end);
    node.SetGroupAlpha(0);
    // Comes last, since from here the pool may hand this node out again.
    gameNodePool->PutScore(&node);
}

}  // namespace GAME
