#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class Graphic;

// A pressable area. The click fires when the pointer is released over the button it went down
// on. Each button names the handler it is bound to (e.g. "GameMenu.OnPlayClick"), which is how
// scripts and tests press it.
class Button : public Component, public PointerHandler {
  public:
    void Bind(std::string_view handler, std::function<void()> onClick);
    const std::string& Handler() const { return handler_; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsPressed() const { return pressed_; }
    // The graphic darkened while the button is held (the node's own graphic when unset).
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    // Listeners told of every press and release (press feedback effects).
    void AddPressListener(std::function<void(bool pressed)> listener);

    // The click, as a release over the button would fire it.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  protected:
    void OnDisabled() override;

  private:
    void SetPressed(bool pressed);

    std::string handler_;
    std::function<void()> onClick_;
    std::vector<std::function<void(bool)>> pressListeners_;
    Graphic* target_ = nullptr;
    Color restColor_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
