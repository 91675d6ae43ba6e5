/*
 * Animates the node's scale on press and release. Each change stops the running routine first, so
 * two tweens never pull at the scale together.
 */
#include "screens/ButtonScaleEffect.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

void ButtonScaleEffect::OnCreated() {
    if (auto* button = GetNode().FindComponent<engine::Button>())
        button->AddPressListener([this](bool pressed) { OnPress(pressed); });
}

void ButtonScaleEffect::OnEnabled() {
    // OnPress ignores a release that comes while the node is hidden, so a scale left enlarged is
    // put back here.
    originalScale = {1, 1, 1};
    GetNode().SetLocalScale(originalScale);
}

void ButtonScaleEffect::OnPress(bool pressed) {
    if (!IsEnabledInActiveTree())  // the button lets go as it is hidden
        return;
    StopAllRoutines();
    StartRoutine(
        Tween::ScaleTo(GetNode(), pressed ? scaleUp : originalScale, duration, Easing::Linear));
}

}  // namespace TROX
