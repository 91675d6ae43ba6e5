#pragma once

#include "engine/Vec3.h"

namespace engine {
class Node;
class Scene;
class SkeletonAnimation;
}  // namespace engine

namespace GAME {

// Node templates of the play effects: bursts, falling balls, falling bonus icons, score pop-ups,
// chat bubbles and multiplier badges; and the hand figure with its animations.
class EffectTemplates {
  public:
    static engine::Node* MakeBallExplose(engine::Scene& scene);
    static engine::Node* MakeBallFall(engine::Scene& scene);
    static engine::Node* MakeBallBonusFall(engine::Scene& scene);
    static engine::Node* MakeScore(engine::Scene& scene);
    static engine::Node* MakePlayerChat(engine::Scene& scene);
    static engine::Node* MakeBallX(engine::Scene& scene);
    // The hand under parent at position: arm, palm and thumb bones, animations "run" (a quick
    // grip wiggle while it dips) and "idle" (a slow breathing sway), playing "idle".
    static engine::SkeletonAnimation* MakeHand(engine::Scene& scene, engine::Node* parent,
                                               engine::Vec3 position);
};

}  // namespace GAME
