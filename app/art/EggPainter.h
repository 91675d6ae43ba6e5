#pragma once

#include "app/art/Canvas.h"

namespace art {

// Eggs in their six colours, each with its own mark so that colour is never the only cue, and
// everything made of eggs: the highlighted next egg, burst shell pieces, the yolk splash, the bomb.
class EggPainter {
  public:
    static constexpr float WIDTH = 66;
    static constexpr float HEIGHT = 70;

    static Path Shape(engine::Vec2 centre, float halfWidth, float halfHeight);
    // An egg of the given colour filling a box of halfWidth x halfHeight about centre.
    static void Egg(Canvas& canvas, int colour, engine::Vec2 centre, float halfWidth,
                    float halfHeight);
    static void Egg(Canvas& canvas, int colour);  // the field egg, filling the canvas
    static void GlowEgg(Canvas& canvas, int colour);
    static void Piece(Canvas& canvas, int colour, int shape);
    static void BurstCore(Canvas& canvas);
    static void Bomb(Canvas& canvas);

  private:
    static void Marks(Canvas& canvas, const Mask& egg, int colour, engine::Vec2 centre, float unit);
};

}  // namespace art
