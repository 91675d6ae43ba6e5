#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/BitmapView.h"
#include "engine/PixelRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// An owned texture of straight-alpha 0xAARRGGBB pixels, filtered linearly and alpha-blended;
// an opaque one drawn opaque skips blending, which a software rasteriser pays for per pixel.
class SdlTexture {
  public:
    SdlTexture() = default;
    // An empty texture when SDL cannot make one.
    SdlTexture(SDL_Renderer* renderer, int width, int height, const std::uint32_t* pixels);
    // A texture whose picture `paint` draws onto cleared pixels: in the texture's own memory
    // where it has some on the CPU, so a large picture is never held twice.
    SdlTexture(SDL_Renderer* renderer, int width, int height,
               const std::function<void(BitmapView)>& paint);
    ~SdlTexture();
    SdlTexture(SdlTexture&& other) noexcept;
    SdlTexture& operator=(SdlTexture&& other) noexcept;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* Get() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    explicit operator bool() const { return texture_ != nullptr; }
    // Sets the blending for a draw at that alpha.
    void PrepareDraw(float alpha);
    bool Blending() const { return blending_; }
    // Different for every texture made in this process: a fingerprint of its pixels.
    std::uint64_t Serial() const { return serial_; }
    // The texels themselves where the renderer draws on the CPU (empty elsewhere), valid while
    // the texture lives.
    PixelRaster::Image Pixels() const;

  private:
    bool Create(SDL_Renderer* renderer, int width, int height);
    void Finish(PixelRaster::Image picture);  // the settings that follow from the picture

    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::vector<PixelRaster::RowSpan> rows_;  // of the picture, where the renderer draws on the CPU
    bool blending_ = true;
    bool inMemory_ = false;  // made on SDL's CPU renderer, which keeps it as a plain image
    std::uint64_t serial_ = 0;
    // Where Pixels() found the texels: they stay there, and every draw of a frame asks.
    mutable PixelRaster::Image pixels_;
};

}  // namespace engine
