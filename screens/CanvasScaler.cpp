/*
 * Divides the wanted pixels per unit by the camera's scale: 3 pixels at a camera scale of 1.5 give
 * a node scale of 2.
 */
#include "screens/CanvasScaler.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace TROX {

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor = factor;
    // While disabled the factor is only stored; OnEnabled applies it later.
    if (IsEnabledInActiveTree())
        Apply(scaleFactor);
}

void CanvasScaler::Apply(float pixelsPerUnit) {
    if (GetNode().IsDestroyed())
        return;
    GetNode().SetLocalScale(pixelsPerUnit / GetRuntime().GetCamera().Scale());
}

}  // namespace TROX
