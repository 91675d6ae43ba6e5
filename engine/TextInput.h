#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class Text;

// A single-line text input. A tap focuses it; typed text and backspace go to the focused input.
// It shows its text in one label, or a placeholder in another while empty.
class TextInput : public Component, public PointerHandler {
  public:
    void SetLabels(Text* text, Text* placeholder);
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    // Longest text in characters (code points); 0 for no limit.
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    int CharacterLimit() const { return characterLimit_; }
    bool IsFocused() const;
    void Focus();

    void Type(std::string_view utf8);
    void Backspace();
    void SetOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }
    void Submit();

    void OnPointerUp(const PointerEvent& event) override;

  protected:
    void OnDisabled() override;
    void Tick() override;

  private:
    void Refresh();

    std::string text_;
    Text* label_ = nullptr;
    Text* placeholder_ = nullptr;
    int characterLimit_ = 0;
    std::function<void()> onSubmit_;
    float caretTime_ = 0;
    bool shownFocused_ = false;
    bool shownCaret_ = false;
};

}  // namespace engine
