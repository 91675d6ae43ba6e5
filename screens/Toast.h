#pragma once

#include <string_view>

#include "engine/Vec3.h"
#include "platform/Singleton.h"
#include "screens/Easing.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace TROX {

// A short message on a banner that slides in from the left, stays, steps back a little and
// slides out to the right. Positions are the banner's place on its canvas, and slide lengths
// are counted in screen pixels, so every screen sees the same speed.
class Toast : public Singleton<Toast> {
  public:
    static constexpr float BACKSTEP = -100;

    // Set in the scene.
    engine::Text* toastText = nullptr;
    engine::Node* toastTransform = nullptr;  // the banner, hidden while no message shows
    float duration = 3;                      // seconds the banner stays in the middle
    float moveSpeed = 6000;                  // units per second
    Easing::Curve easingCurve = Easing::EaseOutCubic;

    // A message while another one shows replaces it and starts from the left again.
    void ShowToast(std::string_view message);

  private:
    engine::Routine Show();
    engine::Routine SlideTo(engine::Vec3 target, bool eased);
};

}  // namespace TROX
