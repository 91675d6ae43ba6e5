#pragma once

#include "engine/Component.h"

namespace TROX {

// Sizes a canvas node against the screen: while enabled, one canvas unit is scaleFactor screen
// pixels; while disabled, one pixel. The camera's own fit of the design canvas is undone, so
// the canvas follows the screen's pixels rather than the design size.
class CanvasScaler : public engine::Component {
  public:
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float factor);

  protected:
    void OnEnabled() override { Apply(scaleFactor); }
    void OnDisabled() override { Apply(1); }

  private:
    void Apply(float pixelsPerUnit);

    float scaleFactor = 1;
};

}  // namespace TROX
