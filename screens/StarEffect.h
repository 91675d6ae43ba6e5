#pragma once

#include <vector>

#include "engine/Component.h"
#include "screens/Easing.h"

namespace engine {
class Node;
}

namespace TROX {

// Lights a row of stars one after the other, each popping up past its size and settling, the
// gaps between them shrinking (a flourish for a new record).
class StarEffect : public engine::Component {
  public:
    static constexpr float GAP_FACTOR = 0.8f;  // each gap is this much of the one before

    // Set in the scene.
    std::vector<engine::Node*> stars;
    float scaleDuration = 1;
    float delayBetweenStars = 0.5f;
    float startDelay = 1;
    bool loopEffect = false;
    Easing::Curve scaleCurve = Easing::Linear;
    Easing::Curve opacityCurve = Easing::Linear;

  protected:
    void OnEnabled() override;

  private:
    engine::Routine LightStars();
    engine::Routine PopStar(engine::Node& star);
};

}  // namespace TROX
