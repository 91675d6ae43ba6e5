#pragma once

#include <string_view>

#include "app/art/Path.h"

namespace art {

// A few stroke-drawn characters (the digits 0 to 5 and 'x') for numbers that belong to the art
// itself, such as the bonus icons; running text is the renderer's business. Characters are
// polylines to be stroked, in a box one unit tall.
class Glyphs {
  public:
    // The strokes of text centred on centre, characters `height` tall.
    static Path Text(std::string_view text, engine::Vec2 centre, float height);
    // Stroke weight that suits characters of this height.
    static float Weight(float height) { return height * 0.2f; }

  private:
    static Path Character(char c);
    static float Advance(char c);
};

}  // namespace art
