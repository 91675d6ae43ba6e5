#include "engine/sdl/SdlGlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// A glyph repeated this many times and half as many: the difference of the two widths is 64
// advances, which SDL_ttf sums in 1/64 pixel, whatever the glyph's ink past its advance.
constexpr int REPEAT = 128;
constexpr int GAP = 1;  // transparent pixels around each glyph, so that filtering stays inside

int Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The glyph rendered alone in white, as 0xAARRGGBB; null when SDL_ttf cannot.
SDL_Surface* Render(TTF_Font* font, char c) {
    const char text[2] = {c, 0};
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!glyph)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    return argb;
}

// Copies the surface's coverage into the white pixels at (left, top).
void Copy(SDL_Surface* argb, std::vector<std::uint32_t>& pixels, int width, int left, int top) {
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        std::uint32_t* out = pixels.data() + std::size_t(top + y) * width + left;
        for (int x = 0; x < argb->w; ++x)
            out[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
    }
    SDL_UnlockSurface(argb);
}

}  // namespace

SdlGlyphAtlas::SdlGlyphAtlas(SDL_Renderer* renderer, TTF_Font* fill, TTF_Font* outlined,
                             int outlinePixels)
    : outlinePixels_(outlinePixels) {
    const int o = outlinePixels;
    fontHeight_ = TTF_FontHeight(fill);
    std::array<SDL_Surface*, CHARACTERS.size()> fills{}, outlines{};
    int width = GAP, fillRow = 0, outlineRow = 0;
    for (std::size_t i = 0; i < CHARACTERS.size(); ++i) {
        const char c = CHARACTERS[i];
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A glyph reaching left of its origin would move the whole text's left edge: such
        // texts are rendered whole.
        if (!TTF_GlyphIsProvided32(fill, Uint32(c)) ||
            TTF_GlyphMetrics32(fill, Uint32(c), &minX, &maxX, &minY, &maxY, &advance) != 0 ||
            minX < 0) {
            continue;
        }
        fills[i] = Render(fill, c);
        if (o > 0)
            outlines[i] = Render(outlined, c);
        // A glyph fills its line's height, and its outline is o pixels larger on every side;
        // laid out otherwise, the whole text differs.
        if (!fills[i] || fills[i]->h != fontHeight_ ||
            (o > 0 && (!outlines[i] || outlines[i]->w != fills[i]->w + 2 * o ||
                       outlines[i]->h != fills[i]->h + 2 * o))) {
            continue;
        }
        Glyph& glyph = glyphs_[i];
        glyph.present = true;
        glyph.advance =
            Width(fill, std::string(REPEAT, c)) - Width(fill, std::string(REPEAT / 2, c));
        glyph.fill = {width, GAP, fills[i]->w, fills[i]->h};
        fillRow = std::max(fillRow, fills[i]->h);
        if (o > 0) {
            glyph.outline = {width, 0, outlines[i]->w, outlines[i]->h};
            outlineRow = std::max(outlineRow, outlines[i]->h);
        }
        width += (o > 0 ? outlines[i]->w : fills[i]->w) + GAP;
    }
    const int outlineTop = GAP + fillRow + GAP;
    const int height = outlineTop + (o > 0 ? outlineRow + GAP : 0);
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0x00FFFFFFu);
    for (std::size_t i = 0; i < CHARACTERS.size(); ++i) {
        Glyph& glyph = glyphs_[i];
        if (glyph.present) {
            Copy(fills[i], pixels, width, glyph.fill.x, glyph.fill.y);
            if (o > 0) {
                glyph.outline.y = outlineTop;
                Copy(outlines[i], pixels, width, glyph.outline.x, glyph.outline.y);
            }
        }
        SDL_FreeSurface(fills[i]);
        SDL_FreeSurface(outlines[i]);
    }
    texture_ = SdlTexture(renderer, width, height, pixels.data());
    outline_.reserve(16);
    fill_.reserve(16);
}

const SdlGlyphAtlas::Glyph* SdlGlyphAtlas::Find(char c) const {
    const std::size_t i = CHARACTERS.find(c);
    return i == std::string_view::npos || !glyphs_[i].present ? nullptr : &glyphs_[i];
}

bool SdlGlyphAtlas::Layout(std::string_view text, Row& row) {
    if (!texture_ || text.empty())
        return false;
    for (const char c : text) {
        if (!Find(c))
            return false;
    }
    const int o = outlinePixels_;
    outline_.clear();
    fill_.clear();
    int pen = 0;  // in 1/64 pixel
    int blockWidth = 0;
    for (const char c : text) {
        const Glyph& glyph = *Find(c);
        const int x = pen >> 6;
        fill_.push_back({glyph.fill, x + o, o});
        if (o > 0)
            outline_.push_back({glyph.outline, x, 0});
        blockWidth = std::max(blockWidth, x + glyph.fill.w);
        pen += glyph.advance;
    }
    blockWidth = std::max(blockWidth, pen >> 6);
    row.width = blockWidth + 2 * o;
    row.height = fontHeight_ + 2 * o;
    row.outline = &outline_;
    row.fill = &fill_;
    return true;
}

}  // namespace engine
