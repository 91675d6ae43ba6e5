#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace TROX {

// Press feedback of a button: the button grows a little while held and shrinks back on
// release. Sits on the button's node.
class ButtonScaleEffect : public engine::Component {
  public:
    // Set in the scene.
    engine::Vec3 scaleUp{1.2f, 1.2f, 1.2f};
    float duration = 0.1f;

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    void OnPress(bool pressed);

    engine::Vec3 originalScale{1, 1, 1};
};

}  // namespace TROX
