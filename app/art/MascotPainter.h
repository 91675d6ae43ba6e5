#pragma once

#include "app/art/Canvas.h"

namespace art {

// The game's characters and emblem: the little dinosaur that warns of the moving egg, and the
// cluster of eggs in a nest that heads the title.
class MascotPainter {
  public:
    static void Dinosaur(Canvas& canvas);
    static void Emblem(Canvas& canvas);
};

}  // namespace art
