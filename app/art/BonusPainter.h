#pragma once

#include <string_view>

#include "app/art/Canvas.h"

namespace art {

// The bonus icons shown over bonus eggs and falling from them: multipliers, score bonuses and the
// "up" bonus, each family on its own badge colour so they are told apart before they are read.
class BonusPainter {
  public:
    static void Multiplier(Canvas& canvas, std::string_view digits);
    static void Score(Canvas& canvas, std::string_view digits);
    static void Up(Canvas& canvas);
    // A round coloured badge with a white rim, filling the canvas; also used behind "x2".
    static void Badge(Canvas& canvas, Rgba base);
};

}  // namespace art
