#pragma once

#include "app/art/Canvas.h"

namespace art {

// The game's characters and emblem: the little dinosaur that warns of the moving egg, and the
// cluster of eggs in a nest that heads the title.
class MascotPainter {
  public:
    static void Dinosaur(Canvas& canvas);
    static void Emblem(Canvas& canvas);
    // The program's icon for desktop menus: the emblem on a rounded tile of sky, on a square
    // canvas of any size (drawn on a 256-unit grid).
    static void AppIcon(Canvas& canvas);
};

}  // namespace art
