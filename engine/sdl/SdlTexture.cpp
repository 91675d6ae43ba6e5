/*
 * Makes SDL textures from finished pixels or from a paint callback, and hands their texels back
 * where SDL renders on the CPU. Both constructors run Create, then put the pixels in place, then
 * run Finish, which derives opacity, row spans and serial from them. The in-memory flag set by
 * Create decides whether painting goes into locked texture memory and whether Pixels returns
 * anything. If creation fails, the object stays empty, with zero size and serial 0. PrepareDraw
 * later picks the blend mode from the opacity found by Finish and the alpha of the draw.
 */
#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Counts from 1, so 0 is left for empty textures; the compositor also hashes 0 for a draw without
// a texture.
std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

bool SdlTexture::Create(SDL_Renderer* renderer, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    // SDL's CPU renderer keeps a streaming texture as an image in memory and hands out its
    // pixels on locking, without a copy: the compositor reads them there. Elsewhere streaming
    // would keep a second copy, so textures stay static.
    SDL_RendererInfo info{};
    // If the query fails, the texture counts as not in memory and is made static.
    inMemory_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                 inMemory_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                 width, height);
    return texture_ != nullptr;
}

// Reads the picture's pixels, so they must still be valid: for a locked texture, call it before
// unlocking.
void SdlTexture::Finish(PixelRaster::Image picture) {
    opaque_ = true;
    for (int y = 0; y < picture.height && opaque_; ++y) {
        const std::uint32_t* row = picture.pixels + std::size_t(y) * picture.pitch;
        // One pixel of alpha 0xFE is enough to make the whole texture blend, and the outer loop
        // then stops at that row.
        opaque_ =
            std::all_of(row, row + picture.width, [](std::uint32_t p) { return p >> 24 == 0xFF; });
    }
    if (inMemory_)
        rows_ = PixelRaster::RowSpans(picture);
    // Matches the initial true of blending_, which PrepareDraw compares against before it calls
    // SDL.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    width_ = picture.width;
    height_ = picture.height;
    serial_ = NextSerial();
}

SdlTexture::SdlTexture(SDL_Renderer* renderer, int width, int height, const std::uint32_t* pixels) {
    if (!Create(renderer, width, height))
        return;
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
    Finish({pixels, width, width, height});
}

SdlTexture::SdlTexture(SDL_Renderer* renderer, int width, int height,
                       const std::function<void(BitmapView)>& paint) {
    if (!Create(renderer, width, height))
        return;
    void* memory = nullptr;
    int pitch = 0;
    if (inMemory_ && SDL_LockTexture(texture_, nullptr, &memory, &pitch) == 0) {
        // SDL gives the pitch in bytes, the view counts pixels: 1024 bytes make a stride of 256.
        const BitmapView target(static_cast<std::uint32_t*>(memory), width, height, pitch / 4);
        // Cleared row by row, as the stride may be wider than the picture.
        for (int y = 0; y < height; ++y)
            std::fill_n(&target.At(0, y), width, 0u);
        paint(target);
        Finish({target.pixels, target.stride, width, height});
        SDL_UnlockTexture(texture_);
        return;
    }
    // Also reached when locking an in-memory texture fails.
    Bitmap bitmap(width, height);
    paint(bitmap);
    SDL_UpdateTexture(texture_, nullptr, bitmap.pixels.data(), width * 4);
    Finish({bitmap.pixels.data(), width, width, height});
}

SdlTexture::~SdlTexture() {
    if (texture_)
        SDL_DestroyTexture(texture_);
}

// The cached image may point into rows_; moving the vector keeps its buffer, so that pointer stays
// good in the new owner.
SdlTexture::SdlTexture(SdlTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      opaque_(other.opaque_),
      rows_(std::move(other.rows_)),
      blending_(other.blending_),
      inMemory_(other.inMemory_),
      serial_(std::exchange(other.serial_, 0)),
      pixels_(std::exchange(other.pixels_, {})) {}

SdlTexture& SdlTexture::operator=(SdlTexture&& other) noexcept {
    if (this != &other) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = std::exchange(other.texture_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        opaque_ = other.opaque_;
        rows_ = std::move(other.rows_);
        blending_ = other.blending_;
        inMemory_ = other.inMemory_;
        serial_ = std::exchange(other.serial_, 0);
        pixels_ = std::exchange(other.pixels_, {});
    }
    return *this;
}

PixelRaster::Image SdlTexture::Pixels() const {
    if (pixels_)
        return pixels_;
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture_ || !inMemory_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0)
        return {};
    // Unlocking hands nothing back: the image stays where it is until the texture goes.
    SDL_UnlockTexture(texture_);
    // The row pointer stays valid because rows_ is filled in Finish and not changed while this
    // texture is held.
    pixels_ = {static_cast<const std::uint32_t*>(pixels), pitch / 4, width_, height_,
               rows_.empty() ? nullptr : rows_.data()};
    return pixels_;
}

// An opaque texture at alpha 1 is drawn without blending, at 0.5 with it. Call it before the draw
// is recorded, since the compositor reads Blending() at that moment.
void SdlTexture::PrepareDraw(float alpha) {
    const bool blending = !opaque_ || alpha < 1;
    if (blending != blending_) {
        blending_ = blending;
        SDL_SetTextureBlendMode(texture_, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
}

}  // namespace engine
