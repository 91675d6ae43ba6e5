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
constexpr std::size_t MAX_PIXELS = std::size_t(16) << 20;
constexpr int OPEN_SIZE = 16;  // fonts are opened once and resized per text

_TTF_Font* OpenFont(const std::string& path) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), OPEN_SIZE);
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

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

// Merges the coverage of white glyphs into a mask: lines may overlap a little (descenders reach
// into the next line's box), so coverage takes the larger of the two.
void MergeCoverage(std::vector<std::uint8_t>& mask, int width, int height, SDL_Surface* glyphs,
                   int left, int top) {
    if (!glyphs)
        return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb)
        return;
    SDL_LockSurface(argb);
    for (int y = std::max(0, -top); y < argb->h && top + y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        std::uint8_t* out = mask.data() + std::size_t(top + y) * width;
        for (int x = std::max(0, -left); x < argb->w && left + x < width; ++x)
            out[left + x] = std::max(out[left + x], std::uint8_t(row[x] >> 24));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

SdlTexture WhiteTexture(SDL_Renderer* renderer, const std::vector<std::uint8_t>& mask, int width,
                        int height) {
    std::vector<std::uint32_t> pixels(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        pixels[i] = std::uint32_t(mask[i]) << 24 | 0x00FFFFFFu;
    return SdlTexture(renderer, width, height, pixels.data());
}

std::size_t PixelsOf(const SdlTextCache::Run& run) {
    return std::size_t(run.fill.Width()) * run.fill.Height() * (run.outline ? 2 : 1);
}

}  // namespace

std::size_t SdlTextCache::KeyHash::operator()(const KeyView& key) const {
    std::size_t h = std::hash<std::string_view>()(key.text);
    for (const int part : {key.pixelSize, key.outlinePixels, int(key.bold), int(key.align)})
        h = h * 1000003u ^ std::size_t(part);
    return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::string& regularFont,
                           const std::string& boldFont)
    : renderer_(renderer), regularPath_(regularFont), boldPath_(boldFont) {
    if (TTF_Init() != 0)
        return;
    regular_ = OpenFont(regularFont);
    bold_ = OpenFont(boldFont);
}

SdlTextCache::~SdlTextCache() {
    runs_.clear();
    if (regular_)
        TTF_CloseFont(regular_);
    if (bold_)
        TTF_CloseFont(bold_);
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

SdlTextCache::Run SdlTextCache::Render(const KeyView& key) {
    TTF_Font* font = key.bold ? bold_ : regular_;
    TTF_SetFontOutline(font, 0);
    if (TTF_SetFontSize(font, key.pixelSize) != 0)
        return {};
    const std::vector<std::string_view> lines = Lines(key.text);
    std::vector<std::string> strings(lines.begin(), lines.end());  // SDL_ttf wants them ended
    std::vector<int> widths(lines.size(), 0);
    int blockWidth = 0;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        int h = 0;
        if (!strings[i].empty())
            TTF_SizeUTF8(font, strings[i].c_str(), &widths[i], &h);
        blockWidth = std::max(blockWidth, widths[i]);
    }
    if (blockWidth <= 0)
        return {};
    const int lineSkip = TTF_FontLineSkip(font);
    const int o = key.outlinePixels;
    const int width = blockWidth + 2 * o;
    const int height = lineSkip * int(lines.size() - 1) + TTF_FontHeight(font) + 2 * o;
    // The outlined glyphs are o pixels larger on every side, so they start o pixels before
    // the fill; both textures share one size and one placement.
    auto draw = [&](int inset) {
        const SDL_Color white{255, 255, 255, 255};
        std::vector<std::uint8_t> mask(std::size_t(width) * height, 0);
        for (std::size_t i = 0; i < strings.size(); ++i) {
            if (!strings[i].empty()) {
                MergeCoverage(mask, width, height,
                              TTF_RenderUTF8_Blended(font, strings[i].c_str(), white),
                              inset + LineOffset(key.align, blockWidth, widths[i]),
                              inset + int(i) * lineSkip);
            }
        }
        return WhiteTexture(renderer_, mask, width, height);
    };
    Run run;
    run.fill = draw(o);
    if (o > 0) {
        TTF_SetFontOutline(font, o);
        run.outline = draw(0);
        TTF_SetFontOutline(font, 0);
    }
    return run;
}

}  // namespace engine
