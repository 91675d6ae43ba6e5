#include "app/EffectTemplates.h"

#include "app/SceneKit.h"
#include "core/BallX.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace GAME {

engine::Node* EffectTemplates::MakeBallExplose(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = kit.Node("BallExplose", nullptr, {}, {66, 70});
    kit.Image("Egg", node, "burst_core", {}, {80, 80});
    return node;
}

engine::Node* EffectTemplates::MakeBallFall(engine::Scene& scene) {
    SceneKit kit(scene);
    return &kit.Image("BallFall", nullptr, "egg_0", {}, {66, 70})->GetNode();
}

engine::Node* EffectTemplates::MakeBallBonusFall(engine::Scene& scene) {
    SceneKit kit(scene);
    return &kit.Image("BallBonusFall", nullptr, "icon_x2", {}, {48, 48})->GetNode();
}

engine::Node* EffectTemplates::MakeScore(engine::Scene& scene) {
    SceneKit kit(scene);
    return &kit.Label("Score", nullptr, "", {}, {200, 50}, 34)->GetNode();
}

engine::Node* EffectTemplates::MakePlayerChat(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = &kit.Image("PlayerChat", nullptr, "chat_bubble", {}, {200, 96})->GetNode();
    kit.Label("Label", node, "", {0, 6, 0}, {190, 60}, 30, {0.35f, 0.2f, 0.1f, 1});
    return node;
}

engine::Node* EffectTemplates::MakeBallX(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = &kit.Image("BallX", nullptr, "badge_x", {}, {76, 76})->GetNode();
    auto* badge = node->AddComponent<BallX>();
    badge->xLabel = kit.Label("Label", node, "x2", {}, {76, 40}, 30);
    badge->timeProgressBar = kit.Image("Bar", node, "bar_fill", {0, -44, 0}, {70, 10});
    return node;
}

}  // namespace GAME
