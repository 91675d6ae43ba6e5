/*
 * Decides once, at start, whether the canvas scaler runs; later width changes are not followed.
 * With a threshold of 720, a width of 720 keeps it on and 721 turns it off.
 */
#include "screens/CanvasScaleController.h"

#include <string>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "screens/CanvasScaler.h"

namespace TROX {

void CanvasScaleController::OnStarted() {
    const int width = GetRuntime().GetCamera().ScreenWidth();
    GetRuntime().GetLog().Info("(Screen.width" + std::to_string(width));
    if (auto* scaler = GetNode().FindComponent<CanvasScaler>())
        scaler->SetEnabled(widthThreshold >= float(width));
}

}  // namespace TROX
