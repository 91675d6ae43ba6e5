#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/BitmapView.h"
#include "engine/sdl/SdlTexture.h"

struct SDL_Renderer;

namespace engine {

class Log;
class SpriteRegistry;

// One texture per sprite id, painted on first use at the resolution the screen needs (up to a
// limit) and painted again when the screen's scale has changed a lot. A large one not drawn for
// a while (its screen is gone) is dropped and painted again if it shows again.
class SdlSpriteTextures {
  public:
    // Paints a sprite in two steps, so that it can go straight into the texture's memory: the
    // size in pixels (0 x 0: no picture), then the painting onto cleared pixels of that size.
    struct Painter {
        std::function<Bitmap::Size(std::string_view spriteName, float pixelsPerUnit)> size;
        std::function<void(std::string_view spriteName, float pixelsPerUnit, BitmapView target)>
            paint;
    };

    SdlSpriteTextures(SDL_Renderer* renderer, Painter painter, float maxPixelsPerUnit);

    void Attach(const SpriteRegistry& sprites, Log& log);
    // A frame starts on a screen of that many pixels per design unit (the camera's scale).
    void BeginFrame(float screenScale);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // How many sprites were painted since the frame began.
    int PaintedThisFrame() const { return painted_; }
    // Null for id 0 and for a sprite that has no picture.
    SdlTexture* Get(int id);

  private:
    struct Entry {
        SdlTexture texture;
        float pixelsPerUnit = 0;      // of the painting (or of the failed try)
        std::uint64_t lastDrawn = 0;  // the frame
    };
    void DropIdleLargeTextures();

    SDL_Renderer* renderer_;
    Painter painter_;
    float maxPixelsPerUnit_;
    float pixelsPerUnit_ = 0;
    int painted_ = 0;
    std::uint64_t frame_ = 0;
    const SpriteRegistry* sprites_ = nullptr;
    Log* log_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace engine
