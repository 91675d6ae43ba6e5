/*
 * Holds a label's text and style until Draw hands them to the renderer. The setters only store
 * values, so several changes between two draws cost no layout work here and show together at the
 * next Draw.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/Graphic.h"

namespace engine {

// A text label laid out in the node's rectangle (lines split at '\n').
class Text : public Graphic {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // Colour and width are set together; width 0 with a transparent colour is the starting state.
    void SetOutline(const Color& color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    void Draw(Renderer& renderer, float alpha, const Transform2D& world) const override;

  private:
    // UTF-8 bytes are stored as given, without checks.
    std::string text_;
    float fontSize_ = 32;
    TextAlign align_ = TextAlign::Center;
    bool bold_ = false;
    Color outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
};

}  // namespace engine
