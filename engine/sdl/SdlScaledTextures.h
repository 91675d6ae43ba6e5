#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Parts of textures scaled once to the size they are drawn at. SDL's CPU renderer scales an image
// drawn at another size than its texture's through a temporary surface on every blit, and the
// tile compositor blits it once per tile it covers; a blit of the same size is a fraction of that.
// A scaled part not drawn for a few frames is dropped, so that tweened sizes do not pile up.
class SdlScaledTextures {
  public:
    explicit SdlScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledTextures();
    SdlScaledTextures(const SdlScaledTextures&) = delete;
    SdlScaledTextures& operator=(const SdlScaledTextures&) = delete;

    void BeginFrame();
    // The source part of the texture (whose Serial() is serial) at width x height pixels, its
    // blending and colour left to the draw; null when SDL cannot make it.
    SDL_Texture* Get(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& source, int width,
                     int height);
    std::size_t Size() const { return scaled_.size(); }

  private:
    struct Key {
        std::uint64_t serial;
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Scaled {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Scaled, KeyHash> scaled_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
