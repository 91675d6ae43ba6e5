#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/PixelRaster.h"

namespace engine {

// Parts of images scaled once, filtered, to the size they are drawn at: the tile compositor
// then copies them pixel for pixel, once per tile they cover, instead of resampling each time.
// A scaled part not drawn for a few frames is dropped, so that tweened sizes do not pile up.
class SdlScaledTextures {
  public:
    void BeginFrame();
    // The source part of the image (whose texture's Serial() is serial) at width x height
    // pixels, alpha kept, valid until the next call; null when it cannot be made.
    const PixelRaster::Image* Get(const PixelRaster::Image& image, std::uint64_t serial,
                                  const PixelRaster::Rect& source, int width, int height);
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
        std::vector<std::uint32_t> pixels;
        std::vector<PixelRaster::RowSpan> rows;
        PixelRaster::Image image;
        std::uint64_t lastUsed;
    };

    // Scales the key's part of the image into a new entry; null when it cannot.
    Scaled* Scale(const PixelRaster::Image& image, const Key& key);

    // What the calls of the last frame found, by their order: a frame mostly draws what the one
    // before drew, so the call in the same place finds its entry without the lookup, and its
    // image without waiting on the entry's memory (which is only written, with its use). An
    // entry used in the last frame is not dropped, and the map's entries stay where they are.
    struct Remembered {
        Key key;
        Scaled* entry;
        PixelRaster::Image image;  // the entry's
    };

    std::unordered_map<Key, Scaled, KeyHash> scaled_;
    std::uint64_t frame_ = 0;
    std::vector<Remembered> remembered_;
    std::size_t call_ = 0;  // of this frame's calls that found or made an entry
};

}  // namespace engine
