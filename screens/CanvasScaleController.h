#pragma once

#include "engine/Component.h"

namespace TROX {

class CanvasScaler;

// Keeps its canvas at true pixel size on wide screens (tablets): the canvas scaler stays on
// only while the screen is at most widthThreshold pixels wide.
class CanvasScaleController : public engine::Component {
  public:
    // Set in the scene.
    float widthThreshold = 720;

  protected:
    void OnStarted() override;
};

}  // namespace TROX
