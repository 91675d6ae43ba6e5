#pragma once

#include "app/art/Canvas.h"

namespace art {

// Glossy raised buttons: wide rounded ones for labelled actions and round ones for icons. Labels
// and icons are drawn over them by the renderer.
class ButtonPainter {
  public:
    static void Wide(Canvas& canvas, Rgba base);
    static void Round(Canvas& canvas, Rgba base);
};

}  // namespace art
