/*
 * Edits a UTF-8 string by whole characters and mirrors it into the label and placeholder. Focus is
 * kept by the runtime's input router, not here, so IsFocused asks it each time. Edits refresh the
 * labels directly, while Tick catches focus changes and caret blinks.
 */
#include "engine/TextInput.h"

#include "engine/InputRouter.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace engine {

namespace {

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; counting the others counts characters.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void TextInput::SetLabels(Text* text, Text* placeholder) {
    label_ = text;
    placeholder_ = placeholder;
    Refresh();
}

void TextInput::SetText(std::string_view text) {
    text_.clear();
    // Goes through Type so that the limit and the control character filter apply here too.
    Type(text);
}

bool TextInput::IsFocused() const {
    return GetRuntime().Input().Focus() == this;
}

void TextInput::Focus() {
    GetRuntime().Input().SetFocus(this);
}

void TextInput::Type(std::string_view utf8) {
    // Appends whole code points while the limit allows; control characters are dropped.
    std::size_t count = CodePoints(text_);
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence, up to four bytes.
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // A sequence cut off at the end of the input is dropped, not stored in part.
        if (i + len > utf8.size())
            break;
        // With limit 5 and four characters present, typing two keeps only the first.
        if (characterLimit_ > 0 && count >= std::size_t(characterLimit_))
            break;
        if (lead >= 0x20 && lead != 0x7F) {
            text_.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
    Refresh();
}

void TextInput::Backspace() {
    if (text_.empty())
        return;
    std::size_t cut = text_.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a two-byte letter goes as a whole.
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        --cut;
    text_.erase(cut);
    Refresh();
}

void TextInput::Submit() {
    if (onSubmit_)
        onSubmit_();
}

void TextInput::OnPointerUp(const PointerEvent&) {
    Focus();
}

void TextInput::OnDisabled() {
    if (GetRuntime().Input().Focus() == this)
        GetRuntime().Input().SetFocus(nullptr);
}

void TextInput::Tick() {
    caretTime_ += DeltaTime();
    // Subtracting keeps the remainder, so the blink holds its pace: 1.03 becomes 0.03.
    if (caretTime_ >= 1.0f)
        caretTime_ -= 1.0f;
    if (IsFocused() != shownFocused_ || (caretTime_ < 0.5f) != shownCaret_)
        Refresh();
}

void TextInput::Refresh() {
    shownFocused_ = IsFocused();
    shownCaret_ = caretTime_ < 0.5f;
    if (label_) {
        label_->SetText(text_);
        // The caret goes only into the label, never into text_, so GetText does not return it.
        if (shownFocused_ && shownCaret_)
            label_->SetText(label_->GetText() + "|");  // caret
    }
    if (placeholder_)
        placeholder_->GetNode().SetActiveFlag(text_.empty() && !shownFocused_);
}

}  // namespace engine
