/*
 * Fits one raised plate into the canvas, set nearer the top so that more of the margin is left
 * below it.
 */
#include "app/art/ButtonPainter.h"

#include "app/art/Shading.h"

namespace art {

namespace {

constexpr float MARGIN = 3;  // room for the soft shadow

}  // namespace

void ButtonPainter::Wide(Canvas& canvas, Rgba base) {
    const float w = canvas.Width() - 2 * MARGIN, h = canvas.Height() - 2 * MARGIN;
    Shading::Raised(canvas, MARGIN, MARGIN * 0.5f, w, h, h * 0.4f, base, h * 0.1f);
}

void ButtonPainter::Round(Canvas& canvas, Rgba base) {
    const float depth = canvas.Height() * 0.075f;
    // At height 100 the depth is 7.5 and d 86.5, so d + depth fills 94.
    const float d = canvas.Height() - depth - 2 * MARGIN;
    Shading::Raised(canvas, (canvas.Width() - d) / 2, MARGIN * 0.5f, d, d + depth, d / 2, base,
                    depth);
}

}  // namespace art
