/*
 * Keeps stretched copies of image parts, looked up by texture serial, source rectangle and target
 * size. Get first tries the slot its call position had in the last frame, then the map, and only
 * then stretches the pixels anew. BeginFrame has to run once a frame, as it restarts the call
 * positions and advances the frame count by which idle copies are dropped.
 */
#include "engine/sdl/SdlScaledTextures.h"

#include <SDL.h>

#include <functional>

namespace engine {

namespace {

// What is on screen is drawn every frame; a size that was tweened past is not drawn again.
constexpr std::uint64_t IDLE_FRAMES = 10;

}  // namespace

std::size_t SdlScaledTextures::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>()(key.serial);
    for (const int part : {key.x, key.y, key.w, key.h, key.width, key.height})
        hash = hash * 1000003 ^ std::size_t(part);
    return hash;
}

void SdlScaledTextures::BeginFrame() {
    remembered_.resize(call_);  // what was remembered beyond may since have been dropped
    call_ = 0;
    // The sweep runs on every tenth frame only: a copy last used in frame 9 goes at frame 20, one
    // last used in frame 10 stays until frame 30.
    if (++frame_ % IDLE_FRAMES != 0)
        return;
    std::erase_if(scaled_,
                  [&](const auto& entry) { return frame_ - entry.second.lastUsed > IDLE_FRAMES; });
}

const PixelRaster::Image* SdlScaledTextures::Get(const PixelRaster::Image& image,
                                                 std::uint64_t serial,
                                                 const PixelRaster::Rect& source, int width,
                                                 int height) {
    const Key key{serial, source.x, source.y, source.w, source.h, width, height};
    // Calls that return null take no slot, so they do not shift the ones after them. An extra draw
    // does shift them: those calls fall back to the map and rewrite their slots for the next
    // frame.
    if (call_ < remembered_.size() && remembered_[call_].key == key) {
        Remembered& same = remembered_[call_++];
        same.entry->lastUsed = frame_;
        return &same.image;
    }
    Scaled* entry = nullptr;
    if (const auto found = scaled_.find(key); found != scaled_.end()) {
        entry = &found->second;
    } else {
        entry = Scale(image, key);
        if (!entry)
            return nullptr;
    }
    entry->lastUsed = frame_;
    const Remembered now{key, entry, entry->image};
    if (call_ < remembered_.size())
        remembered_[call_] = now;
    else
        remembered_.push_back(now);
    return &remembered_[call_++].image;
}

SdlScaledTextures::Scaled* SdlScaledTextures::Scale(const PixelRaster::Image& image,
                                                    const Key& key) {
    const int width = key.width, height = key.height;
    if (!image || width <= 0 || height <= 0)
        return nullptr;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    // Both images wrapped where they lie, for SDL's filtered stretch.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.pixels), image.width, image.height, 32, image.pitch * 4,
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect part{key.x, key.y, key.w, key.h};
    const bool scaled = from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    // Nothing has entered the map yet, so a failed stretch leaves no empty entry behind.
    if (!scaled)
        return nullptr;
    Scaled& entry = scaled_[key];
    entry.pixels = std::move(pixels);
    // The pixels are moved in first, because the image points into the entry's own buffer; the row
    // spans are then computed from that image and attached to it.
    entry.image = {entry.pixels.data(), width, width, height};
    entry.rows = PixelRaster::RowSpans(entry.image);
    entry.image.rows = entry.rows.data();
    return &entry;
}

}  // namespace engine
