#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/sdl/SdlTexture.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace engine {

// The glyphs of numbers (digits and their punctuation) of one font at one size and outline,
// rendered once into one texture, so that a counter whose text changes every frame is drawn as a
// row of glyphs instead of a new text render. Each glyph lands where SDL_ttf puts it in the whole
// text: at the floor of the advances before it, summed in 1/64 pixel, so the row has the same
// pixels as the text rendered whole.
class SdlGlyphAtlas {
  public:
    // What the atlas can draw (numbers, a score and its multiplier: "1,250 x 2"); a text with
    // anything else is rendered whole.
    static constexpr std::string_view CHARACTERS = "0123456789+-,.:/%x ";

    struct Rect {
        int x, y, w, h;
    };
    // A glyph's part of the texture and where it goes in the text's box (pixels, y down).
    struct Quad {
        Rect source;
        int x, y;
    };
    // A text laid out: its box is as large as the whole text's render would be, outline included.
    struct Row {
        int width = 0, height = 0;
        const std::vector<Quad>* outline;  // drawn first, empty without an outline
        const std::vector<Quad>* fill;
    };

    // fill: the font at its size without an outline; outlined: a font of the same face and size
    // drawing outlinePixels around the glyphs (unused when outlinePixels is 0).
    SdlGlyphAtlas(SDL_Renderer* renderer, _TTF_Font* fill, _TTF_Font* outlined, int outlinePixels);
    SdlGlyphAtlas(const SdlGlyphAtlas&) = delete;
    SdlGlyphAtlas& operator=(const SdlGlyphAtlas&) = delete;

    // The text as a row of glyphs, valid until the next call; false when the atlas lacks one of
    // its characters (or its texture could not be made).
    bool Layout(std::string_view text, Row& row);
    const SdlTexture& Texture() const { return texture_; }

  private:
    struct Glyph {
        bool present = false;
        int advance = 0;  // in 1/64 pixel
        Rect fill{}, outline{};
    };
    const Glyph* Find(char c) const;

    std::array<Glyph, CHARACTERS.size()> glyphs_;
    int outlinePixels_;
    int fontHeight_ = 0;
    SdlTexture texture_;
    std::vector<Quad> outline_, fill_;  // the last layout, kept to draw from without allocating
};

}  // namespace engine
