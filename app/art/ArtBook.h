#pragma once

#include <string_view>
#include <vector>

#include "app/art/SpriteInfo.h"
#include "engine/Bitmap.h"

namespace art {

// The catalogue of every sprite the game draws, painted by code at start-up.
class ArtBook {
  public:
    static const std::vector<SpriteInfo>& All();
    // The sprite at pixelsPerUnit pixels a design unit; an empty bitmap for an unknown name.
    static engine::Bitmap Paint(std::string_view name, float pixelsPerUnit);
    // Painting keeps its scratch memory between sprites, since faulting it in again for every
    // sprite costs more than the painting; call this once the sprites are painted.
    static void ReleaseScratch();
};

}  // namespace art
