#pragma once

#include "app/art/Canvas.h"

namespace art {

// The play screen's furniture: aim arrow, nest launcher, next-egg slot, the hand figure in parts,
// the hourglass of the moving egg, the danger line, the progress bar, the score panel, sparkles.
class HudPainter {
  public:
    static void Arrow(Canvas& canvas);
    static void Launcher(Canvas& canvas);
    static void NextSlot(Canvas& canvas);
    static void HandArm(Canvas& canvas);
    static void HandPalm(Canvas& canvas);
    static void HandThumb(Canvas& canvas);
    static void HourglassFrame(Canvas& canvas);
    // Sand filling the top bulb (a funnel) or the bottom bulb (a heap), each filling its canvas;
    // the frame places the top image's centre at 29% and the bottom's at 71% of its height.
    static void HourglassSand(Canvas& canvas, bool top);
    static void BottomLine(Canvas& canvas);
    static void Bar(Canvas& canvas, bool fill);
    static void ScorePanel(Canvas& canvas);
    static void Sparkle(Canvas& canvas);

  private:
    static Rgba Skin(float shade);
};

}  // namespace art
