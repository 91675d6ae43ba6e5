/*
 * Works out in each Tick how many screen pixels a canvas unit gets and passes that to the node's
 * CanvasScaler, so a changed screen size is picked up without an event. OnCreated finds or adds
 * the scaler, and Tick relies on it without a check.
 */
#include "screens/CustomCanvasScaler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "screens/CanvasScaler.h"

namespace GAME {

float CustomCanvasScaler::ScaleFactor(ScaleMode mode, float screenWidth, float screenHeight,
                                      float referenceWidth, float referenceHeight) {
    // A 1280 x 960 screen against 1920 x 1080 gives 0.667 by width and 0.889 by height;
    // ScaleWithMin takes 0.667, so all 1920 units fit across. The reference sizes must not be
    // zero.
    const float byWidth = screenWidth / referenceWidth;
    const float byHeight = screenHeight / referenceHeight;
    switch (mode) {
        case ScaleMode::ScaleWithWidth:
            return byWidth;
        case ScaleMode::ScaleWithHeight:
            return byHeight;
        case ScaleMode::ScaleWithMin:
            return std::min(byWidth, byHeight);
    }
    // Reached only with a value outside the three modes.
    return byWidth;
}

void CustomCanvasScaler::OnCreated() {
    canvasScaler = GetNode().FindComponent<TROX::CanvasScaler>();
    if (!canvasScaler)
        canvasScaler = GetNode().AddComponent<TROX::CanvasScaler>();
}

void CustomCanvasScaler::Tick() {
    const engine::Camera& camera = GetRuntime().GetCamera();
    canvasScaler->SetScaleFactor(ScaleFactor(scaleMode, float(camera.ScreenWidth()),
                                             float(camera.ScreenHeight()), referenceWidth,
                                             referenceHeight));
}

}  // namespace GAME
