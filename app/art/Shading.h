#pragma once

#include "app/art/Canvas.h"

namespace art {

// Finishes shared by many sprites, so buttons, badges and panels all catch the light the same way:
// light from above, a soft shadow below, a thick darker lip, a glossy upper band.
class Shading {
  public:
    // A raised glossy rounded rectangle (a circle when radius is half the size) with a lip of the
    // given depth under it, all inside the box.
    static void Raised(Canvas& canvas, float x, float y, float width, float height, float radius,
                       Rgba base, float depth);
    // A white glyph with a soft dark shadow, to read on any of the coloured buttons.
    static void WhiteGlyph(Canvas& canvas, const Mask& glyph);
    // Stroked lettering: a dark outline under a lighter core, for numbers painted into icons.
    static void Lettering(Canvas& canvas, const Path& strokes, float weight, Rgba core,
                          Rgba outline);
};

}  // namespace art
