#pragma once

#include "app/art/Canvas.h"

namespace art {

// The sandbox ad network's creatives: a made-up game advertised on a sunset valley, its icon,
// the full-screen backdrop, banner and medium rectangle, the close button, the ad-choices mark
// and the orange "Test ad" flag. Like the forms, they leave the words to the renderer.
class AdPainter {
  public:
    static void Backdrop(Canvas& canvas);
    static void Creative(Canvas& canvas);
    static void Icon(Canvas& canvas);
    static void Banner(Canvas& canvas);
    static void Rectangle(Canvas& canvas);
    static void Close(Canvas& canvas);
    static void AdChoices(Canvas& canvas);
    static void TestMark(Canvas& canvas);

  private:
    // The valley: sky, sun, two rows of hills and a big egg, in the box x, y, w, h.
    static void Valley(Canvas& canvas, float x, float y, float w, float h);
};

}  // namespace art
