#pragma once

#include <string_view>
#include <vector>

#include "app/art/SpriteInfo.h"
#include "engine/Bitmap.h"
#include "engine/BitmapView.h"

namespace art {

// The catalogue of every sprite the game draws, painted by code at start-up.
class ArtBook {
  public:
    static const std::vector<SpriteInfo>& All();
    // The sprite at pixelsPerUnit pixels a design unit; an empty bitmap for an unknown name.
    static engine::Bitmap Paint(std::string_view name, float pixelsPerUnit);
    // The same in two steps, for a caller that owns the pixels (a texture's own memory): the
    // size in pixels (0 x 0 for an unknown name), then the painting onto a cleared target of
    // that size.
    static engine::Bitmap::Size SizeOf(std::string_view name, float pixelsPerUnit);
    static void PaintInto(std::string_view name, float pixelsPerUnit, engine::BitmapView target);
    // Painting keeps its scratch memory between sprites, since faulting it in again for every
    // sprite costs more than the painting; call this once the sprites are painted.
    static void ReleaseScratch();
};

}  // namespace art
