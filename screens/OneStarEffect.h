#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace TROX {

// A burst of sparkles over the whole screen: stars made from a template at random places, one
// after another, each fading in while it grows, spinning twice and fading out as it shrinks.
class OneStarEffect : public engine::Component {
  public:
    using Template = std::function<engine::Node*(engine::Scene&)>;
    static constexpr float MAX_GAP = 0.5f;  // seconds between two stars, at most
    static constexpr float SPIN_DEGREES = 720;

    // Set in the scene.
    Template starTemplate;
    int minActiveStars = 20;
    float fadeDuration = 1;
    float rotateDuration = 1;
    float minScale = 0.2f;
    float maxScale = 1.5f;
    float startDelay = 1;
    bool loopEffect = false;

  protected:
    void OnEnabled() override;

  private:
    struct Star {
        engine::Node* node;
        engine::RoutineId animation;
    };
    engine::Routine Burst();
    engine::Node* MakeStar();
    engine::Routine Sparkle(engine::Node& star);
    void ClearStars();

    std::vector<Star> stars;
};

}  // namespace TROX
