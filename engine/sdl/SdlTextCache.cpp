#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// Enough for every label of a few screens, and a bound on texture memory when texts change
// every frame (counters, tweened sizes).
constexpr std::size_t MAX_RUNS = 512;
constexpr std::size_t MAX_PIXELS = std::size_t(1) << 19;
// A text not drawn for two seconds (a counter's past value, a screen left) gives its textures
// back; the texts on screen are drawn every frame and stay.
constexpr std::uint64_t IDLE_FRAMES = 120;
constexpr std::uint64_t SWEEP_FRAMES = 60;
// Atlases of sizes no longer drawn (a tweened counter) go the same way; a few sizes are in use.
constexpr std::size_t MAX_ATLASES = 32;
constexpr int OPEN_SIZE = 16;  // fonts are opened once and resized per text

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

int LineOffset(TextAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return (blockWidth - lineWidth) / 2;
        case TextAlign::Right:
            return blockWidth - lineWidth;
    }
    return 0;
}

// SDL_ttf's glyphs as 0xAARRGGBB, scaled to `height` pixels when one is given and they are
// taller (a bitmap font, such as colour emoji, has only its own large size); null for none.
SDL_Surface* GlyphPixels(SDL_Surface* glyphs, int height) {
    if (!glyphs)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb || height <= 0 || argb->h <= height)
        return argb;
    const int w = std::max(1, int(std::lround(double(argb->w) * height / argb->h)));
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(argb);
    return scaled;
}

// Whether the glyphs carry colours of their own (emoji), not just white coverage.
bool Coloured(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) > 16 && (row[x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
        }
    }
    return false;
}

// Copies coloured glyphs (straight alpha) into the colour layer.
void MergeColour(std::vector<std::uint32_t>& layer, int width, int height, SDL_Surface* argb,
                 int left, int top) {
    for (int y = std::max(0, -top); y < argb->h && top + y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        std::uint32_t* out = layer.data() + std::size_t(top + y) * width;
        for (int x = std::max(0, -left); x < argb->w && left + x < width; ++x) {
            if ((row[x] >> 24) > (out[left + x] >> 24))
                out[left + x] = row[x];
        }
    }
}

// Merges the coverage of white glyphs into a mask: lines may overlap a little (descenders reach
// into the next line's box), so coverage takes the larger of the two.
void MergeCoverage(std::vector<std::uint8_t>& mask, int width, int height, SDL_Surface* argb,
                   int left, int top) {
    for (int y = std::max(0, -top); y < argb->h && top + y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        std::uint8_t* out = mask.data() + std::size_t(top + y) * width;
        for (int x = std::max(0, -left); x < argb->w && left + x < width; ++x)
            out[left + x] = std::max(out[left + x], std::uint8_t(row[x] >> 24));
    }
}

SdlTexture WhiteTexture(SDL_Renderer* renderer, const std::vector<std::uint8_t>& mask, int width,
                        int height) {
    std::vector<std::uint32_t> pixels(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        pixels[i] = std::uint32_t(mask[i]) << 24 | 0x00FFFFFFu;
    return SdlTexture(renderer, width, height, pixels.data());
}

// The code point starting at text[i], and where the next one starts; a broken sequence reads as
// one replacement character.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return code;
}

std::size_t PixelsOf(const SdlTextCache::Run& run) {
    return std::size_t(run.fill.Width()) * run.fill.Height() *
           (1 + (run.outline ? 1 : 0) + (run.colour ? 1 : 0));
}

}  // namespace

std::size_t SdlTextCache::KeyHash::operator()(const KeyView& key) const {
    std::size_t h = std::hash<std::string_view>()(key.text);
    for (const int part : {key.pixelSize, key.outlinePixels, int(key.bold), int(key.align)})
        h = h * 1000003u ^ std::size_t(part);
    return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::string& regularFont,
                           const std::string& boldFont,
                           const std::vector<std::string>& fallbackFonts)
    : renderer_(renderer), regularPath_(regularFont), boldPath_(boldFont) {
    if (TTF_Init() != 0)
        return;
    regular_ = OpenFont(regularFont);
    bold_ = OpenFont(boldFont);
    for (const std::string& path : fallbackFonts) {
        if (TTF_Font* font = OpenFont(path)) {
            fallbacks_.push_back(font);
            faces_.push_back({font, path});
        }
    }
    for (auto [font, path] : {std::pair{regular_, &regularFont}, std::pair{bold_, &boldFont}}) {
        if (font)
            faces_.push_back({font, *path});
    }
    for (Face& face : faces_)
        face.size[0] = OPEN_SIZE;
}

TTF_Font* SdlTextCache::Sized(TTF_Font* font, int pixelSize, int outlinePixels) {
    const auto face =
        std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.font == font; });
    if (face == faces_.end())
        return font;
    if (outlinePixels > 0 && !face->twin) {
        face->twin = OpenFont(face->path);
        face->size[1] = OPEN_SIZE;
    }
    // Without a twin the font itself is switched back and forth.
    const int which = outlinePixels > 0 && face->twin ? 1 : 0;
    TTF_Font* use = which ? face->twin : font;
    if (face->outline[which] != outlinePixels) {
        TTF_SetFontOutline(use, outlinePixels);
        face->outline[which] = outlinePixels;
    }
    if (face->size[which] != pixelSize) {
        TTF_SetFontSize(use, pixelSize);
        face->size[which] = pixelSize;
    }
    return use;
}

_TTF_Font* SdlTextCache::OpenFont(const std::string& path) {
    // From memory: opened from the file, every glyph drawn the first time at a size costs a seek
    // and a read of the file.
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end())
        file = fontFiles_.emplace(path, MappedFile(path)).first;
    if (!file->second.Data())
        return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(file->second.Data(), int(file->second.Size()));
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, OPEN_SIZE) : nullptr;
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

SdlTextCache::~SdlTextCache() {
    runs_.clear();
    for (const Face& face : faces_) {
        TTF_CloseFont(face.font);
        if (face.twin)
            TTF_CloseFont(face.twin);
    }
    if (TTF_WasInit())
        TTF_Quit();
}

void SdlTextCache::Attach(Log& log) const {
    if (HasFonts())
        log.Info("Texts drawn in " + regularPath_ + " and " + boldPath_);
    if (!regular_)
        log.Error("Cannot open the font " + regularPath_ + ": texts are not drawn");
    if (!bold_)
        log.Error("Cannot open the font " + boldPath_ + ": texts are not drawn");
}

void SdlTextCache::BeginFrame() {
    if (++frame_ % SWEEP_FRAMES != 0)
        return;
    std::erase_if(runs_, [&](const auto& entry) {
        if (frame_ - entry.second.lastUsed <= IDLE_FRAMES)
            return false;
        pixels_ -= PixelsOf(entry.second);
        return true;
    });
    std::erase_if(atlases_,
                  [&](const auto& entry) { return frame_ - entry.second.lastUsed > IDLE_FRAMES; });
}

std::size_t SdlTextCache::Atlases() const {
    return std::size_t(std::count_if(atlases_.begin(), atlases_.end(), [](const auto& entry) {
        return entry.second.glyphs != nullptr;
    }));
}

SdlGlyphAtlas* SdlTextCache::Glyphs(std::string_view text, int pixelSize, bool bold,
                                    int outlinePixels, SdlGlyphAtlas::Row& row) {
    if (!HasFonts() || pixelSize <= 0 || text.empty() ||
        text.find_first_not_of(SdlGlyphAtlas::CHARACTERS) != std::string_view::npos) {
        return nullptr;
    }
    const std::uint64_t key =
        std::uint64_t(pixelSize) << 32 | std::uint64_t(outlinePixels) << 1 | std::uint64_t(bold);
    auto found = atlases_.find(key);
    if (found == atlases_.end()) {
        if (atlases_.size() >= MAX_ATLASES) {
            atlases_.erase(std::min_element(atlases_.begin(), atlases_.end(),
                                            [](const auto& a, const auto& b) {
                                                return a.second.lastUsed < b.second.lastUsed;
                                            }));
        }
        found = atlases_.emplace(key, Atlas{nullptr, std::string(text)}).first;
    }
    Atlas& entry = found->second;
    entry.lastUsed = frame_;
    // The atlas pays for its glyphs once a label changes (a counter); a text seen alone at
    // its size (a tweened one) is rendered whole.
    if (!entry.glyphs) {
        if (text == entry.firstText)
            return nullptr;
        TTF_Font* font = bold ? bold_ : regular_;
        TTF_Font* fill = Sized(font, pixelSize, 0);
        TTF_Font* outlined = outlinePixels > 0 ? Sized(font, pixelSize, outlinePixels) : nullptr;
        if (outlined == fill)
            return nullptr;  // no twin for the outline: the one font cannot serve both
        entry.glyphs = std::make_unique<SdlGlyphAtlas>(renderer_, fill, outlined, outlinePixels);
    }
    SdlGlyphAtlas* atlas = entry.glyphs.get();
    return atlas->Layout(text, row) ? atlas : nullptr;
}

const SdlTextCache::Run* SdlTextCache::Get(std::string_view text, int pixelSize, bool bold,
                                           int outlinePixels, TextAlign align) {
    if (!HasFonts() || pixelSize <= 0)
        return nullptr;
    const KeyView key{text, pixelSize, outlinePixels, bold, align};
    auto found = runs_.find(key);
    if (found == runs_.end()) {
        Run run = Render(key);
        if (!run.fill)
            return nullptr;
        const std::size_t pixels = PixelsOf(run);
        MakeRoom(pixels);
        pixels_ += pixels;
        found = runs_
                    .emplace(Key{std::string(text), pixelSize, outlinePixels, bold, align},
                             std::move(run))
                    .first;
    }
    found->second.lastUsed = frame_;
    return &found->second;
}

void SdlTextCache::MakeRoom(std::size_t pixels) {
    while (!runs_.empty() && (runs_.size() >= MAX_RUNS || pixels_ + pixels > MAX_PIXELS)) {
        auto oldest = std::min_element(
            runs_.begin(), runs_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        pixels_ -= PixelsOf(oldest->second);
        runs_.erase(oldest);
    }
}

std::vector<SdlTextCache::Stretch> SdlTextCache::Stretches(std::string_view line,
                                                           TTF_Font* primary) const {
    std::vector<Stretch> stretches;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const char32_t code = NextCodePoint(line, i);
        TTF_Font* font = primary;
        // Joiners and variation selectors stay with what they join.
        const bool joining = code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F);
        if (joining && !stretches.empty()) {
            font = stretches.back().font;
        } else if (!TTF_GlyphIsProvided32(primary, code)) {
            for (TTF_Font* fallback : fallbacks_) {
                if (TTF_GlyphIsProvided32(fallback, code)) {
                    font = fallback;
                    break;
                }
            }
        }
        if (stretches.empty() || stretches.back().font != font)
            stretches.push_back({font, {}, 0});
        stretches.back().text.append(line.substr(start, i - start));
    }
    return stretches;
}

SdlTextCache::Run SdlTextCache::Render(const KeyView& key) {
    TTF_Font* font = key.bold ? bold_ : regular_;
    Sized(font, key.pixelSize, 0);  // the fallbacks as their stretches need them
    const std::vector<std::string_view> lines = Lines(key.text);
    std::vector<std::vector<Stretch>> stretches;
    std::vector<int> widths(lines.size(), 0);
    int blockWidth = 0;
    const int fontHeight = TTF_FontHeight(font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        stretches.push_back(Stretches(lines[i], font));
        for (Stretch& stretch : stretches.back()) {
            int h = 0;
            TTF_SizeUTF8(Sized(stretch.font, key.pixelSize, 0), stretch.text.c_str(),
                         &stretch.width, &h);
            if (h > fontHeight)  // drawn scaled to the line's height
                stretch.width = int(std::lround(double(stretch.width) * fontHeight / h));
            widths[i] += stretch.width;
        }
        blockWidth = std::max(blockWidth, widths[i]);
    }
    if (blockWidth <= 0)
        return {};
    const int lineSkip = TTF_FontLineSkip(font);
    const int o = key.outlinePixels;
    const int width = blockWidth + 2 * o;
    const int height = lineSkip * int(lines.size() - 1) + TTF_FontHeight(font) + 2 * o;
    // The outlined glyphs are o pixels larger on every side, so they start o pixels before
    // the fill; both textures share one size and one placement. A fallback font's stretch
    // sits on the line's baseline.
    // Coloured glyphs (emoji) go to a layer of their own, drawn in their colours; the outline
    // pass leaves them out.
    std::vector<std::uint32_t> colours;
    auto draw = [&](int inset, bool fill) {
        const SDL_Color white{255, 255, 255, 255};
        const int outline = fill ? 0 : o;
        TTF_Font* primary = Sized(font, key.pixelSize, outline);
        std::vector<std::uint8_t> mask(std::size_t(width) * height, 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int x = inset + LineOffset(key.align, blockWidth, widths[i]);
            for (const Stretch& stretch : stretches[i]) {
                TTF_Font* face = Sized(stretch.font, key.pixelSize, outline);
                const bool scaled = TTF_FontHeight(face) > fontHeight;
                SDL_Surface* glyphs =
                    GlyphPixels(TTF_RenderUTF8_Blended(face, stretch.text.c_str(), white),
                                scaled ? fontHeight : 0);
                if (glyphs) {
                    SDL_LockSurface(glyphs);
                    const int top = inset + int(i) * lineSkip +
                                    (scaled ? (fontHeight - glyphs->h) / 2
                                            : TTF_FontAscent(primary) - TTF_FontAscent(face));
                    if (!Coloured(glyphs)) {
                        MergeCoverage(mask, width, height, glyphs, x, top);
                    } else if (fill) {
                        colours.resize(std::size_t(width) * height, 0);
                        MergeColour(colours, width, height, glyphs, x, top);
                    }
                    SDL_UnlockSurface(glyphs);
                    SDL_FreeSurface(glyphs);
                }
                x += stretch.width;
            }
        }
        return WhiteTexture(renderer_, mask, width, height);
    };
    Run run;
    run.fill = draw(o, true);
    if (!colours.empty())
        run.colour = SdlTexture(renderer_, width, height, colours.data());
    if (o > 0)
        run.outline = draw(0, false);
    return run;
}

}  // namespace engine
