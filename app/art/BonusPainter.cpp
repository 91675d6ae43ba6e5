/*
 * Paints each bonus icon in two layers. Badge comes first, because its discs fill the middle of
 * the canvas; then white lettering edged in ink goes on top, set by Number for Multiplier and
 * Score and drawn as an arrow by Up.
 */
#include "app/art/BonusPainter.h"

#include <algorithm>
#include <string>

#include "app/art/Glyphs.h"
#include "app/art/Palette.h"
#include "app/art/Shading.h"

namespace art {

using engine::Vec2;

namespace {

// Numbers shrink to fit the badge when they have more characters.
void Number(Canvas& canvas, std::string_view text, float height) {
    const Vec2 c{canvas.Width() / 2, canvas.Height() * 0.5f};
    // One or two characters keep the full height and longer texts get 80% of it. On a 40-unit
    // canvas "x2" is 16.8 high.
    const float h = text.size() > 2 ? height * 0.8f : height;
    Shading::Lettering(canvas, Glyphs::Text(text, c, h), Glyphs::Weight(h), Palette::WHITE,
                       Palette::INK);
}

}  // namespace

void BonusPainter::Badge(Canvas& canvas, Rgba base) {
    const float s = std::min(canvas.Width(), canvas.Height());
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    // Leaves 4% of the shorter side around the disc for the shadow: 1.6 units on a 40-unit canvas.
    const float r = s * 0.46f;
    canvas.Shadow(Path::Circle(c, r), {0, s * 0.02f}, s * 0.025f, Palette::SHADOW);
    // Each disc covers the middle of the one before, leaving an ink ring from 0.93r to r and a
    // pale rim from 0.78r to 0.93r.
    canvas.Fill(Path::Circle(c, r), Palette::INK);
    canvas.Fill(Path::Circle(c, r * 0.93f),
                Paint::Linear({0, c.y - r}, {0, c.y + r},
                              {{0.0f, Palette::WHITE}, {1.0f, Palette::CREAM.Darker(0.12f)}}));
    const float inner = r * 0.78f;
    canvas.Fill(
        Path::Circle(c, inner),
        Paint::Radial({c.x - inner * 0.3f, c.y - inner * 0.4f}, {inner * 1.6f, inner * 1.6f},
                      {{0.0f, base.Lighter(0.45f)}, {0.5f, base}, {1.0f, base.Darker(0.35f)}}));
    // A highlight on the upper half that fades to nothing at the badge's centre.
    canvas.Fill(Path::Ellipse({c.x, c.y - inner * 0.5f}, {inner * 0.7f, inner * 0.36f}),
                Paint::Linear({0, c.y - inner}, {0, c.y},
                              {{0.0f, Palette::WHITE.WithAlpha(0.55f)},
                               {1.0f, Palette::WHITE.WithAlpha(0)}}));
}

void BonusPainter::Multiplier(Canvas& canvas, std::string_view digits) {
    Badge(canvas, Palette::BUTTON_ORANGE);
    Number(canvas, "x" + std::string(digits), canvas.Height() * 0.42f);
}

void BonusPainter::Score(Canvas& canvas, std::string_view digits) {
    Badge(canvas, Palette::BUTTON_BLUE);
    Number(canvas, digits, canvas.Height() * 0.38f);
}

void BonusPainter::Up(Canvas& canvas) {
    Badge(canvas, Palette::BUTTON_GREEN);
    const float s = canvas.Height();
    // Shaft and head form one path, so a single Lettering call gives both the same weight. All
    // coordinates come from the height, which centres the arrow only on a square canvas.
    const Path arrow =
        Path::Polyline({{s * 0.5f, s * 0.72f}, {s * 0.5f, s * 0.32f}})
            .Add(Path::Polyline(
                {{s * 0.33f, s * 0.46f}, {s * 0.5f, s * 0.29f}, {s * 0.67f, s * 0.46f}}));
    Shading::Lettering(canvas, arrow, s * 0.09f, Palette::WHITE, Palette::INK);
}

}  // namespace art
