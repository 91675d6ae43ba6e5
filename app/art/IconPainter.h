#pragma once

#include <string_view>
#include <vector>

#include "app/art/Canvas.h"

namespace art {

// White interface glyphs (play, pause, home, sound, music, share ...) drawn on a 64-unit grid and
// scaled to the canvas, meant to sit on the coloured buttons.
class IconPainter {
  public:
    static constexpr float SIZE = 64;

    // The names this painter knows, without the "icon_" prefix.
    static const std::vector<std::string_view>& Names();
    static void Paint(Canvas& canvas, std::string_view name);

  private:
    static Mask Grid(const Canvas& canvas, const Path& path);
    static Mask Glyph(const Canvas& canvas, std::string_view name);
    static Mask Slashed(const Canvas& canvas, const Mask& glyph);
};

}  // namespace art
