#include "engine/sdl/SdlSpriteTextures.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SpriteRegistry.h"

namespace engine {

namespace {

constexpr float MIN_PIXELS_PER_UNIT = 0.125f;
// Within this factor of the painted resolution a sprite is only scaled, not painted again.
constexpr float REPAINT_RATIO = 1.2f;
// A screen-sized texture holds megabytes; one left undrawn this many frames (seconds) belongs
// to a screen that is gone. Small ones stay: repainting them would cost more than they hold.
constexpr std::uint64_t IDLE_FRAMES = 300;
constexpr std::size_t LARGE_TEXELS = 256 * 256;

// Linear filtering mixes a transparent texel's colour into its visible neighbours; painters
// leave transparent texels black, which would draw a dark fringe around every sprite. Giving
// each transparent texel next to a visible one the mean colour of those neighbours (alpha
// stays 0) makes the edges blend toward the sprite's own colour. Done in place: only
// transparent texels change, only visible ones are read, and no alpha changes, so no copy of a
// screen-sized sprite is needed.
void BleedEdges(BitmapView bitmap) {
    const int w = bitmap.width, h = bitmap.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (bitmap.At(x, y) >> 24)
                continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const std::uint32_t p = bitmap.At(nx, ny);
                    if (!(p >> 24))
                        continue;
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            if (n)
                bitmap.At(x, y) = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
}

}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer, Painter painter,
                                     float maxPixelsPerUnit)
    : renderer_(renderer), painter_(std::move(painter)), maxPixelsPerUnit_(maxPixelsPerUnit) {}

void SdlSpriteTextures::Attach(const SpriteRegistry& sprites, Log& log) {
    sprites_ = &sprites;
    log_ = &log;
}

void SdlSpriteTextures::DropIdleLargeTextures() {
    for (Entry& entry : entries_) {
        if (entry.texture && frame_ - entry.lastDrawn > IDLE_FRAMES &&
            std::size_t(entry.texture.Width()) * entry.texture.Height() >= LARGE_TEXELS) {
            entry.texture = {};
            entry.pixelsPerUnit = 0;
        }
    }
}

void SdlSpriteTextures::BeginFrame(float screenScale) {
    painted_ = 0;
    if (++frame_ % IDLE_FRAMES == 0)
        DropIdleLargeTextures();
    const float wanted = std::clamp(screenScale, MIN_PIXELS_PER_UNIT, maxPixelsPerUnit_);
    if (pixelsPerUnit_ <= 0 || wanted > pixelsPerUnit_ * REPAINT_RATIO ||
        wanted * REPAINT_RATIO < pixelsPerUnit_) {
        pixelsPerUnit_ = wanted;
    }
}

SdlTexture* SdlSpriteTextures::Get(int id) {
    if (id <= 0 || !sprites_)
        return nullptr;
    if (std::size_t(id) >= entries_.size())
        entries_.resize(std::max<std::size_t>(id + 1, sprites_->Count()));
    Entry& entry = entries_[id];
    entry.lastDrawn = frame_;
    if (entry.pixelsPerUnit != pixelsPerUnit_) {
        entry.pixelsPerUnit = pixelsPerUnit_;
        const std::string& name = sprites_->Name(id);
        const Bitmap::Size size = painter_.size(name, pixelsPerUnit_);
        ++painted_;
        entry.texture = {};  // the old picture goes before the new one is made
        if (size.width <= 0 || size.height <= 0) {
            if (log_)
                log_->Warning("No picture for the sprite " + name);
        } else {
            entry.texture = SdlTexture(renderer_, size.width, size.height, [&](BitmapView target) {
                painter_.paint(name, pixelsPerUnit_, target);
                BleedEdges(target);
            });
        }
    }
    return entry.texture ? &entry.texture : nullptr;
}

}  // namespace engine
