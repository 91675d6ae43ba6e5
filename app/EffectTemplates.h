#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace GAME {

// Node templates of the play effects: bursts, falling balls, falling bonus icons, score pop-ups,
// chat bubbles and multiplier badges.
class EffectTemplates {
public:
    static engine::Node* MakeBallExplose(engine::Scene& scene);
    static engine::Node* MakeBallFall(engine::Scene& scene);
    static engine::Node* MakeBallBonusFall(engine::Scene& scene);
    static engine::Node* MakeScore(engine::Scene& scene);
    static engine::Node* MakePlayerChat(engine::Scene& scene);
    static engine::Node* MakeBallX(engine::Scene& scene);
};

}  // namespace GAME
