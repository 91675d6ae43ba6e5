/*
 * Turns pointer events into a held state and a click. Pointer down sets the state; pointer up
 * clears it and then clicks if the button is still active and under the pointer. SetPressed is the
 * one place that changes the state, shades the graphic and tells the listeners.
 */
#include "engine/Button.h"

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
constexpr float PRESSED_SHADE = 0.8f;
}

void Button::Bind(std::string_view handler, std::function<void()> onClick) {
    handler_.assign(handler.data(), handler.size());
    onClick_ = std::move(onClick);
    pressListeners_.reserve(1);  // a press effect's, added when its form first shows in play
}

void Button::AddPressListener(std::function<void(bool pressed)> listener) {
    pressListeners_.push_back(std::move(listener));
}

void Button::Click() {
    if (interactable_ && onClick_)
        onClick_();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable_)
        SetPressed(true);
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Tests pressed_ rather than interactable_, so a button made non-interactable while held is
    // still released; Click then does nothing.
    if (!pressed_)
        return;
    SetPressed(false);
    const Vec3 world = GetRuntime().GetCamera().ScreenToWorld(Vec3(event.position));
    if (IsEnabledInActiveTree() && GetNode().ContainsWorldPoint(world.XY()))
        Click();
}

void Button::OnDisabled() {
    // Lets go without a click, so the graphic gets its colour back.
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    Graphic* target = target_ ? target_ : GetNode().FindComponent<Graphic>();
    if (target && pressed) {
        restColor_ = target->GetColor();
        target->SetColor({restColor_.r * PRESSED_SHADE, restColor_.g * PRESSED_SHADE,
                          restColor_.b * PRESSED_SHADE, restColor_.a});
    } else if (target) {
        target->SetColor(restColor_);
    }
    for (const auto& listener : pressListeners_)
        listener(pressed);
}

}  // namespace engine
