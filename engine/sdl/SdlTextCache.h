#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MappedFile.h"
#include "engine/Renderer.h"
#include "engine/sdl/SdlGlyphAtlas.h"
#include "engine/sdl/SdlTexture.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace engine {

class Log;

// Texts rendered by SDL_ttf into textures, kept while they are drawn: dropped once not drawn for
// a while, and least recently used first past a bound. Glyphs are white so that one texture serves
// every colour; a text with an outline has a second texture of the same size holding the outline.
class SdlTextCache {
  public:
    struct Run {
        SdlTexture fill;
        SdlTexture outline;  // empty without an outline
        SdlTexture colour;   // glyphs in colours of their own (emoji), over the fill; or empty
        std::uint64_t lastUsed = 0;
    };

    // Characters the regular or bold font lacks (other scripts, emoji) are drawn with the
    // first fallback font that has them; fallbacks that cannot be opened are left out.
    SdlTextCache(SDL_Renderer* renderer, const std::string& regularFont,
                 const std::string& boldFont, const std::vector<std::string>& fallbackFonts = {});
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Says in the log which fonts draw the texts, or which could not be opened (texts are then
    // not drawn).
    void Attach(Log& log) const;
    bool HasFonts() const { return regular_ && bold_; }
    void BeginFrame();
    // The text at pixelSize pixels to the em, lines split at '\n' and aligned; the outline, when
    // outlinePixels > 0, lies outlinePixels around the glyphs, and the fill sits inside it.
    // Null when there is nothing to draw.
    const Run* Get(std::string_view text, int pixelSize, bool bold, int outlinePixels,
                   TextAlign align);
    // A one-line text of digits and their punctuation (a counter, a timer) laid out in row from
    // the glyph atlas of its font, size and outline, made when a second text of its characters
    // comes at that font, size and outline; null for any other text, and for the first, which
    // Get renders whole.
    SdlGlyphAtlas* Glyphs(std::string_view text, int pixelSize, bool bold, int outlinePixels,
                          SdlGlyphAtlas::Row& row);
    std::size_t Size() const { return runs_.size(); }
    std::size_t Atlases() const;

  private:
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int outlinePixels;
        bool bold;
        TextAlign align;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string text;
        int pixelSize;
        int outlinePixels;
        bool bold;
        TextAlign align;
        KeyView View() const { return {text, pixelSize, outlinePixels, bold, align}; }
    };
    // Lookups take a view, so that finding a text drawn before builds no string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(key.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const KeyView& key) { return key; }
        static KeyView View(const Key& key) { return key.View(); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
    };

    Run Render(const KeyView& key);
    // The line's stretches of one font each, the font that draws them, and their widths.
    struct Stretch {
        _TTF_Font* font;
        std::string text;
        int width = 0;
    };
    std::vector<Stretch> Stretches(std::string_view line, _TTF_Font* primary) const;
    // Null if the font cannot be opened.
    _TTF_Font* OpenFont(const std::string& path);
    void MakeRoom(std::size_t pixels);
    // The font to draw with at that size and outline. SDL_ttf forgets the glyphs it has drawn
    // whenever either changes, so a font is changed only when it must be, and outlines are
    // drawn by a twin of the font kept for them: a counter drawn again and again finds its
    // digits drawn already.
    _TTF_Font* Sized(_TTF_Font* font, int pixelSize, int outlinePixels);

    struct Face {
        _TTF_Font* font;
        std::string path;
        _TTF_Font* twin = nullptr;  // for outlines, opened when first needed
        int size[2] = {0, 0};       // of the font and of its twin
        int outline[2] = {0, 0};
    };

    SDL_Renderer* renderer_;
    _TTF_Font* regular_ = nullptr;
    _TTF_Font* bold_ = nullptr;
    std::vector<_TTF_Font*> fallbacks_;
    std::vector<Face> faces_;                      // every font opened, as it was last set
    std::map<std::string, MappedFile> fontFiles_;  // by path, for the fonts and their twins
    std::string regularPath_;
    std::string boldPath_;
    std::unordered_map<Key, Run, KeyHash, KeyEqual> runs_;
    struct Atlas {
        std::unique_ptr<SdlGlyphAtlas> glyphs;  // null until a second text comes
        std::string firstText;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Atlas> atlases_;  // by font, size and outline
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
