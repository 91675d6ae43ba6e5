#pragma once

#include "engine/Component.h"

namespace TROX {
class CanvasScaler;
}

namespace GAME {

// Scales its canvas with the screen against a reference resolution, by width, by height, or by
// the smaller of the two so that the whole reference area stays on screen.
class CustomCanvasScaler : public engine::Component {
  public:
    enum class ScaleMode { ScaleWithWidth = 0, ScaleWithHeight = 1, ScaleWithMin = 2 };

    // Set in the scene.
    ScaleMode scaleMode = ScaleMode::ScaleWithWidth;
    float referenceWidth = 1920;
    float referenceHeight = 1080;

    static float ScaleFactor(ScaleMode mode, float screenWidth, float screenHeight,
                             float referenceWidth, float referenceHeight);

  protected:
    void OnCreated() override;
    void Tick() override;

  private:
    TROX::CanvasScaler* canvasScaler = nullptr;
};

}  // namespace GAME
