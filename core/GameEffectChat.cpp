#include "core/GameEffectChat.h"

#include "core/PlayerChat.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace GAME {

namespace {
constexpr float START_BELOW = 75;
constexpr float END_BELOW = 100;
}  // namespace

void GameEffectChat::AddChat(engine::Node* ballNode, int score) {
    if (score < MIN_SCORE)
        return;
    engine::Node* node = Take();
    node->FindComponent<PlayerChat>()->InitChat(score);
    const engine::Vec3 ball = ballNode->LocalPosition();
    node->SetLocalPosition({ball.x, ball.y - START_BELOW, ball.z});
    StopAllRoutines();
    // The stopped glide would never end, so its bubble leaves the screen now; every bubble
    // goes back to the pool either here, at the end of its glide, or at the layer's reset.
    if (gliding)
        GiveBack(gliding);
    gliding = node;
    StartRoutine(Glide(node, {ball.x, ball.y - END_BELOW, node->LocalPosition().z}));
}

engine::Routine GameEffectChat::Glide(engine::Node* node, engine::Vec3 to) {
    const engine::Vec3 from = node->LocalPosition();
    float elapsed = 0;
    while (elapsed < GLIDE_TIME) {
        elapsed += DeltaTime();
        const float t = elapsed < GLIDE_TIME ? elapsed / GLIDE_TIME : 1;
        node->SetLocalPosition(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
    node->SetLocalPosition(to);
    gliding = nullptr;
    GiveBack(node);
}

void GameEffectChat::Reset() {
    StopAllRoutines();
    gliding = nullptr;
    GameEffectLayer::Reset();
}

}  // namespace GAME
