#include "engine/sdl/SdlScaledTextures.h"

#include <SDL.h>

#include <functional>

namespace engine {

namespace {

// What is on screen is drawn every frame; a size that was tweened past is not drawn again.
constexpr std::uint64_t IDLE_FRAMES = 10;

}  // namespace

SdlScaledTextures::~SdlScaledTextures() {
    for (auto& [key, scaled] : scaled_)
        SDL_DestroyTexture(scaled.texture);
}

std::size_t SdlScaledTextures::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>()(key.serial);
    for (const int part : {key.x, key.y, key.w, key.h, key.width, key.height})
        hash = hash * 1000003 ^ std::size_t(part);
    return hash;
}

void SdlScaledTextures::BeginFrame() {
    if (++frame_ % IDLE_FRAMES != 0)
        return;
    std::erase_if(scaled_, [&](const auto& entry) {
        if (frame_ - entry.second.lastUsed <= IDLE_FRAMES)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

SDL_Texture* SdlScaledTextures::Get(SDL_Texture* texture, std::uint64_t serial,
                                    const SDL_Rect& source, int width, int height) {
    const Key key{serial, source.x, source.y, source.w, source.h, width, height};
    const auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled)
        return nullptr;
    // The texels themselves, filtered as the texture is: no blending, no tint.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                       SDL_RenderSetClipRect(renderer_, nullptr) == 0 &&
                       SDL_RenderCopy(renderer_, texture, &source, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, blend);
    if (!drawn) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    scaled_.emplace(key, Scaled{scaled, frame_});
    return scaled;
}

}  // namespace engine
