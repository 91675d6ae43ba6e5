/*
 * Paints layered pictures back to front, so the order of the fills is the order of the layers.
 * Dinosaur lays out its figure in fixed grid units and scales it to the canvas width, while Emblem
 * and AppIcon derive positions from the canvas's own size. Ink outlines come from filling a
 * widened shape first and covering its inside with colour. AppIcon paints its tile and then runs
 * Emblem over it, so a change to Emblem shows in both pictures.
 */
#include "app/art/MascotPainter.h"

#include <cmath>

#include "app/art/EggPainter.h"
#include "app/art/Palette.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float GRID = 180;  // the dinosaur is drawn on a 180-unit grid
constexpr Rgba SCALES = Rgba::Hex(0x76C443);
constexpr Rgba BELLY = Rgba::Hex(0xF7E6A6);
constexpr Rgba PLATES = Rgba::Hex(0xFF9A3C);
constexpr Rgba BLUSH = Rgba::Hex(0xFF7F8A);

// Back plates stand on the outline and point away from the body's middle.
Path Plate(Vec2 base, float size) {
    // A base must differ from this point, or len is zero and the division below fails. For base
    // {50, 98} the offset is (-42, -6), so the plate points left and slightly up.
    const Vec2 centre{92, 104};
    Vec2 out = base - centre;
    const float len = out.Length();
    out = out * (1 / len);
    const Vec2 side{-out.y, out.x};
    return Path::Polygon({base + side * (size * 0.6f),
                          base + out * (size * 1.2f) + side * (size * 0.1f),
                          base - side * (size * 0.6f)})
        .Outline(size * 0.35f)
        .Add(Path::Polygon({base + side * (size * 0.6f), base + out * (size * 1.2f),
                            base - side * (size * 0.6f)}));
}

}  // namespace

void MascotPainter::Dinosaur(Canvas& canvas) {
    // The scale comes from the width alone. Paths go through grid, but gradient points, stroke
    // widths and the blurs of blush and shine are in canvas pixels and need their own factor k: on
    // a 360-pixel canvas k is 2 and a 1.5-unit stroke is 3 pixels wide.
    const float k = canvas.Width() / GRID;
    const auto grid = [&](const Path& p) { return p.Scaled(k, k, {0, 0}); };
    const auto shape = [&](const Path& p) { return canvas.Shape(grid(p)); };

    canvas.Shadow(grid(Path::Ellipse({92, 172}, {66, 7})), {0, 0}, 3, Palette::SHADOW);
    Path plates;
    const Vec2 bases[] = {{96, 30}, {76, 38},  {62, 54},  {54, 76},
                          {50, 98}, {40, 116}, {27, 126}, {15, 133}};
    // The count must match bases. Sizes shrink from 10 at the head to 5.8 at the tail.
    for (int i = 0; i < 8; ++i) {
        plates.Add(Plate(bases[i], 10 - float(i) * 0.6f));
    }
    const Mask plateMask = shape(plates);
    // Outline is taken before scaling, so its 5 is in grid units. The colour that follows covers
    // the plates themselves and leaves ink only around them.
    canvas.Fill(shape(plates.Outline(5)).Union(plateMask), Palette::INK);
    canvas.Fill(plateMask,
                Paint::Linear({0, 20 * k}, {0, 140 * k},
                              {{0.0f, PLATES.Lighter(0.3f)}, {1.0f, PLATES.Darker(0.25f)}}));

    // Both ends of the tail lie inside the body ellipse, so the closing edge vanishes in the
    // joined silhouette.
    Path tail;
    tail.MoveTo({66, 112})
        .CubicTo({40, 118}, {24, 128}, {6, 136})
        .CubicTo({26, 150}, {50, 156}, {74, 152})
        .Close();
    Path body = Path::Ellipse({90, 128}, {44, 40});
    const Path legs = Path::Ellipse({68, 158}, {19, 14}).Add(Path::Ellipse({112, 161}, {18, 11}));
    Path head = Path::Ellipse({112, 66}, {46, 40}).Add(Path::Ellipse({140, 80}, {34, 26}));
    const Path neck = Path::Polygon({{78, 80}, {128, 84}, {120, 118}, {80, 112}});
    // All parts are joined before outlining and filling, so the skin covers the ink where they
    // overlap and no seams show between them.
    Path silhouette = tail;
    silhouette.Add(body).Add(legs).Add(neck).Add(head);
    const Mask skin = shape(silhouette);
    canvas.Fill(shape(silhouette.Outline(6)).Union(skin), Palette::INK);
    canvas.Fill(skin,
                Paint::Radial(
                    {100 * k, 50 * k}, {150 * k, 150 * k},
                    {{0.0f, SCALES.Lighter(0.35f)}, {0.5f, SCALES}, {1.0f, SCALES.Darker(0.4f)}}));
    // Spots on the back, and the pale belly.
    Path spots = Path::Circle({70, 108}, 6)
                     .Add(Path::Circle({58, 126}, 4.5f))
                     .Add(Path::Circle({82, 100}, 3.5f))
                     .Add(Path::Circle({96, 36}, 4))
                     .Add(Path::Circle({84, 50}, 3));
    canvas.Fill(shape(spots).Intersect(skin), SCALES.Darker(0.3f), 0.7f);
    const Mask belly = shape(Path::Ellipse({102, 134}, {25, 28})).Intersect(shape(body));
    canvas.Fill(belly, Paint::Linear({0, 106 * k}, {0, 162 * k},
                                     {{0.0f, BELLY.Lighter(0.4f)}, {1.0f, BELLY.Darker(0.1f)}}));
    Path scutes;
    for (int i = 0; i < 4; ++i) {
        // Lines at 116, 126, 136 and 146, sagging 3 units in the middle. The clip to the belly
        // trims them: at y = 116 the belly ends near x = 121, short of the line's 122.
        const float y = 116 + float(i) * 10;
        scutes.Add(Path::Polyline({{84, y}, {102, y + 3}, {122, y}}).Outline(1.6f));
    }
    canvas.Fill(shape(scutes).Intersect(belly), BELLY.Darker(0.3f), 0.7f);
    // Toes, and a little arm reaching forward.
    for (const Vec2 toe :
         {Vec2{52, 166}, Vec2{62, 169}, Vec2{100, 168}, Vec2{112, 170}, Vec2{124, 168}}) {
        canvas.Fill(grid(Path::Circle(toe, 3.6f)), BELLY);
        canvas.Stroke(grid(Path::Circle(toe, 3.6f)), 1.5f * k, Palette::INK, 0.8f);
    }
    const Path arm = Path::RoundRect(112, 120, 26, 11, 5.5f).Rotated(0.35f, {112, 125});
    canvas.Fill(shape(arm.Outline(4)).Union(shape(arm)), Palette::INK);
    canvas.Fill(grid(arm), SCALES.Lighter(0.1f));

    // Face: two big eyes, blush, nostrils, a smile.
    const struct {
        Vec2 c;
        Vec2 r;
    } eyes[] = {{{112, 60}, {13, 15}}, {{143, 58}, {11.5f, 14}}};
    for (const auto& eye : eyes) {
        const Path white = Path::Ellipse(eye.c, eye.r);
        canvas.Fill(shape(white.Outline(3.5f)).Union(shape(white)), Palette::INK);
        canvas.Fill(grid(white), Palette::WHITE);
        // Offset and radius add up to less than the eye's own radius, 0.25 + 0.62 across and 0.18
        // + 0.64 down, which keeps the pupil inside the white while it looks right and down.
        const Vec2 pupil{eye.c.x + eye.r.x * 0.25f, eye.c.y + eye.r.y * 0.18f};
        // The gradient uses the eye's radii, not the pupil's, so ink is reached at 0.6, just
        // inside the pupil's edge.
        canvas.Fill(grid(Path::Ellipse(pupil, {eye.r.x * 0.62f, eye.r.y * 0.64f})),
                    Paint::Radial(
                        {pupil.x * k, pupil.y * k}, {eye.r.x * k, eye.r.y * k},
                        {{0.0f, Rgba::Hex(0x5A3A20)}, {0.6f, Palette::INK}, {1.0f, Palette::INK}}));
        canvas.Fill(grid(Path::Circle({pupil.x + eye.r.x * 0.22f, pupil.y - eye.r.y * 0.3f},
                                      eye.r.x * 0.27f)),
                    Palette::WHITE);
        canvas.Fill(grid(Path::Circle({pupil.x - eye.r.x * 0.2f, pupil.y + eye.r.y * 0.3f},
                                      eye.r.x * 0.12f)),
                    Palette::WHITE, 0.8f);
    }
    canvas.Fill(
        canvas.Blur(
            shape(Path::Ellipse({104, 86}, {9, 5}).Add(Path::Ellipse({158, 86}, {8, 4.5f}))),
            1.5f * k),
        BLUSH, 0.6f);
    canvas.Fill(
        grid(Path::Ellipse({160, 72}, {2.2f, 1.6f}).Add(Path::Ellipse({168, 70}, {2, 1.5f}))),
        Palette::INK, 0.8f);
    Path smile;
    smile.MoveTo({126, 92}).QuadTo({146, 104}, {164, 90});
    canvas.Stroke(grid(smile), 3 * k, Palette::INK);
    canvas.Fill(grid(Path::Ellipse({146, 99}, {6, 3.5f})), Rgba::Hex(0xE8584F), 0.9f);
    // Shine on the head.
    canvas.Fill(
        canvas.Blur(shape(Path::Ellipse({96, 38}, {14, 7}).Rotated(-0.4f, {96, 38})), 1.5f * k)
            .Intersect(skin),
        Palette::WHITE, 0.45f);
}

// Five eggs in a twig nest before a sunburst.
void MascotPainter::Emblem(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Vec2 c{w / 2, h * 0.5f};
    Path rays;
    for (int i = 0; i < 16; ++i) {
        // Rays start 22.5 degrees apart and are 9 degrees wide, leaving gaps of 13.5.
        const float a0 = 2 * PI * float(i) / 16, a1 = a0 + PI / 20;
        rays.Add(Path::Polygon({c,
                                {c.x + 200 * std::cos(a0), c.y + 200 * std::sin(a0)},
                                {c.x + 200 * std::cos(a1), c.y + 200 * std::sin(a1)}}));
    }
    const float reach = std::min(w, h) * 0.5f;
    canvas.Fill(Path::Circle(c, reach), Paint::Radial(c, {reach, reach},
                                                      {{0.0f, Palette::SUN.WithAlpha(0.95f)},
                                                       {0.6f, Palette::GOLD.WithAlpha(0.5f)},
                                                       {1.0f, Palette::GOLD.WithAlpha(0)}}));
    canvas.Fill(canvas.Shape(rays).Intersect(canvas.Shape(Path::Circle(c, reach))),
                Paint::Radial(
                    c, {reach, reach},
                    {{0.0f, Palette::WHITE.WithAlpha(0.7f)}, {1.0f, Palette::WHITE.WithAlpha(0)}}));
    // Eggs, back row first; the egg painter scales marks and shading to each size.
    const float a = w * 0.085f, b = a * 1.08f;
    // Painted in table order, so the front three overlap the back two.
    const struct {
        int colour;
        Vec2 at;
    } eggs[] = {{3, {c.x - w * 0.12f, h * 0.38f}},
                {4, {c.x + w * 0.12f, h * 0.38f}},
                {0, {c.x - w * 0.24f, h * 0.56f}},
                {1, {c.x, h * 0.52f}},
                {2, {c.x + w * 0.24f, h * 0.56f}}};
    for (const auto& egg : eggs) {
        EggPainter::Egg(canvas, egg.colour, egg.at, a, b);
    }
    // The nest's front rim, woven over the lower eggs.
    Path rim;
    rim.MoveTo({w * 0.06f, h * 0.62f})
        .CubicTo({w * 0.2f, h * 0.74f}, {w * 0.8f, h * 0.74f}, {w * 0.94f, h * 0.62f});
    // Both curves share their end points, so the band tapers to a tip at each side. In the middle
    // the upper edge hangs to 0.71h and the lower to 0.80h, since each curve goes three quarters
    // of the way to its control points there.
    rim.CubicTo({w * 0.9f, h * 0.86f}, {w * 0.1f, h * 0.86f}, {w * 0.06f, h * 0.62f}).Close();
    const Mask nest = canvas.Shape(rim);
    canvas.Shadow(nest, {0, 3}, 3, Palette::SHADOW);
    canvas.Fill(nest,
                Paint::Linear({0, h * 0.62f}, {0, h * 0.86f},
                              {{0.0f, Palette::WOOD.Lighter(0.25f)}, {1.0f, Palette::WOOD_DARK}}));
    Path twigs;
    for (int i = 0; i < 9; ++i) {
        const float y = h * (0.66f + 0.02f * float(i % 5));
        // Each twig starts 0.09w after the last and is 0.28w long, so neighbours overlap; the
        // ninth runs to 1.05w and is cut by the clip to the nest. Alternate twigs slope opposite
        // ways.
        const float x0 = w * (0.05f + 0.09f * float(i)), x1 = x0 + w * 0.28f;
        twigs.Add(Path::Polyline({{x0, y + (i % 2 == 0 ? 6.0f : -2.0f)},
                                  {x1, y + (i % 2 == 0 ? -3.0f : 7.0f)}})
                      .Outline(3));
    }
    canvas.Fill(canvas.Shape(twigs).Intersect(nest), Palette::SAND.Darker(0.1f), 0.75f);
    canvas.Stroke(rim, 2.5f, Palette::INK, 0.85f);
}

void MascotPainter::AppIcon(Canvas& canvas) {
    const float s = canvas.Width();
    // A margin of 1/16 leaves room for the tile's shadow, as desktop icon themes do.
    const Path tile = Path::RoundRect(s * 0.0625f, s * 0.0625f, s * 0.875f, s * 0.875f, s * 0.19f);
    // For a 256-pixel canvas the tile is 224 wide with a margin of 16. The shadow goes down first,
    // so the tile hides the part beneath it.
    canvas.Shadow(tile, {0, s * 0.012f}, s * 0.02f, Palette::SHADOW);
    canvas.Fill(tile, Paint::Linear({0, s * 0.0625f}, {0, s * 0.9375f},
                                    {{0.0f, Palette::SKY_TOP},
                                     {0.65f, Palette::SKY_MID},
                                     {1.0f, Palette::SKY_GLOW}}));
    // Needs the tile painted before it: the glow and rays are translucent and let the sky show
    // through.
    Emblem(canvas);
    canvas.Stroke(tile, s * 0.012f, Palette::INK, 0.6f);
}

}  // namespace art
