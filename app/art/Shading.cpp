/*
 * Paints the finishes as stacked layers straight onto the caller's canvas, from back to front, so
 * the order of the calls in a method is what the eye sees on top. No state is kept between calls,
 * and the sizes derive from the given box, stroke weight or canvas, so one look holds at different
 * scales.
 */
#include "app/art/Shading.h"

#include <algorithm>

#include "app/art/Palette.h"

namespace art {

void Shading::Raised(Canvas& canvas, float x, float y, float w, float h, float radius, Rgba base,
                     float depth) {
    // Body and lip share one height and sit depth apart, so together they span h: with h 100 and
    // depth 10 the body covers 0 to 90 and the lip 10 to 100. Depth must stay below h.
    const float bodyHeight = h - depth;
    const Path body = Path::RoundRect(x, y, w, bodyHeight, radius);
    const Path lip = Path::RoundRect(x, y + depth, w, bodyHeight, radius);
    canvas.Shadow(lip, {0, depth * 0.25f}, depth * 0.35f, Palette::SHADOW);
    canvas.Fill(lip, base.Darker(0.42f));
    canvas.Fill(body, Paint::Linear(
                          {0, y}, {0, y + bodyHeight},
                          {{0.0f, base.Lighter(0.3f)}, {0.55f, base}, {1.0f, base.Darker(0.12f)}}));
    // Gloss on the upper half, inset so the rim stays visible.
    const float inset = std::max(2.0f, std::min(w, bodyHeight) * 0.07f);
    const float glossHeight = bodyHeight * 0.46f;
    const Path gloss = Path::RoundRect(x + inset, y + inset * 0.8f, w - 2 * inset, glossHeight,
                                       std::max(1.0f, radius - inset));
    canvas.Fill(gloss, Paint::Linear({0, y}, {0, y + inset + glossHeight},
                                     {{0.0f, Palette::WHITE.WithAlpha(0.6f)},
                                      {1.0f, Palette::WHITE.WithAlpha(0.08f)}}));
    const float line = std::max(1.5f, std::min(w, h) * 0.03f);
    // Half a line of inset keeps a centred stroke within the box.
    canvas.Stroke(Path::RoundRect(x + line / 2, y + line / 2, w - line, h - line, radius), line,
                  base.Darker(0.6f), 0.9f);
}

void Shading::WhiteGlyph(Canvas& canvas, const Mask& glyph) {
    const float size = std::min(canvas.Width(), canvas.Height());
    canvas.Shadow(glyph, {0, size * 0.035f}, size * 0.025f, Palette::INK.WithAlpha(0.45f));
    canvas.Fill(glyph, Paint::Linear({0, 0}, {0, canvas.Height()},
                                     {{0.0f, Palette::WHITE}, {1.0f, Rgba::Hex(0xEEF2F7)}}));
}

void Shading::Lettering(Canvas& canvas, const Path& strokes, float weight, Rgba core,
                        Rgba outline) {
    const Path outer = strokes.Outline(weight * 1.75f);
    canvas.Shadow(outer, {0, weight * 0.25f}, weight * 0.2f, Palette::SHADOW);
    canvas.Fill(outer, outline);
    canvas.Fill(strokes.Outline(weight), core);
}

}  // namespace art
