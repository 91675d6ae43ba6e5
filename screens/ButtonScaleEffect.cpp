#include "screens/ButtonScaleEffect.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "screens/Easing.h"
#include "screens/Tween.h"

namespace TROX {

void ButtonScaleEffect::Awake() {
    if (auto* button = GetNode().GetComponent<engine::Button>())
        button->AddPressListener([this](bool pressed) { OnPress(pressed); });
}

void ButtonScaleEffect::OnEnable() {
    originalScale = {1, 1, 1};
    GetNode().SetLocalScale(originalScale);
}

void ButtonScaleEffect::OnPress(bool pressed) {
    if (!IsActiveAndEnabled())  // the button lets go as it is hidden
        return;
    StopAllRoutines();
    StartRoutine(
        Tween::ScaleTo(GetNode(), pressed ? scaleUp : originalScale, duration, Easing::Linear));
}

}  // namespace TROX
