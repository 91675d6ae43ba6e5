/*
 * Paints the pieces of the interface, each sized to the canvas it is given. The usual order is
 * shadow, body, highlight or recess, then the ink outline, and later fills rely on covering the
 * rough edges of earlier ones. Header and Banner share Ribbon, while Panel, Tab and Input share
 * Recess for their sunken look. Nothing is carried over from one method to the next. Many insets
 * and stroke widths are fixed design units beside proportions of the width and height, so a very
 * small canvas would not leave room for them.
 */
#include "app/art/FormPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/Glyphs.h"
#include "app/art/Palette.h"
#include "app/art/Shading.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;

// Shade falling from the top edge, for things set into a surface.
void Recess(Canvas& canvas, const Mask& hollow, float depth, float alpha) {
    // The mask counts in pixels and paint in design units, hence the division: row 56 at 2 pixels
    // a unit is 28.
    const float top = float(hollow.Y()) / canvas.Scale();
    // The shade fades out over twice the depth. With depth 7 and alpha 0.35 it is 0.35 at the top,
    // about 0.16 after 5.6 units and gone after 14.
    canvas.Fill(hollow, Paint::Linear({0, top}, {0, top + depth * 2},
                                      {{0.0f, Palette::INK.WithAlpha(alpha)},
                                       {0.4f, Palette::INK.WithAlpha(alpha * 0.45f)},
                                       {1.0f, Palette::INK.WithAlpha(0)}}));
}

}  // namespace

void FormPainter::Panel(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // M is the room left for the shadow and FRAME the width of the wood, so the sheet starts 28
    // units in.
    constexpr float M = 8, FRAME = 20;
    const Path outer = Path::RoundRect(M, M, w - 2 * M, h - 2 * M, 46);
    canvas.Shadow(outer, {0, 6}, 6, Palette::SHADOW);
    canvas.Fill(outer, Paint::Linear({0, M}, {0, h - M},
                                     {{0.0f, Palette::WOOD.Lighter(0.25f)},
                                      {0.5f, Palette::WOOD},
                                      {1.0f, Palette::WOOD_DARK}}));
    // Wood grain: a few faint strokes along the frame.
    canvas.Stroke(Path::RoundRect(M + 9, M + 9, w - 2 * M - 18, h - 2 * M - 18, 38), 1.2f,
                  Palette::WOOD_DARK, 0.35f);
    // The radius shrinks by the same 2 units as the inset, from 46 to 44, so the light line runs
    // parallel to the edge round the corners.
    canvas.Stroke(Path::RoundRect(M + 2, M + 2, w - 2 * M - 4, h - 2 * M - 4, 44), 2,
                  Palette::WHITE, 0.25f);
    const Path sheet =
        Path::RoundRect(M + FRAME, M + FRAME, w - 2 * (M + FRAME), h - 2 * (M + FRAME), 30);
    const Mask paper = canvas.Shape(sheet);
    canvas.Fill(paper, Paint::Radial({w / 2, h * 0.4f}, {w * 0.7f, h * 0.65f},
                                     {{0.0f, Palette::CREAM},
                                      {0.8f, Palette::CREAM.Mix(Palette::SAND, 0.3f)},
                                      {1.0f, Palette::SAND}}));
    // Comes before the sheet's outline, which then covers the hard upper edge of the shade.
    Recess(canvas, paper, 7, 0.35f);
    canvas.Stroke(sheet, 2.5f, Palette::WOOD_DARK, 0.9f);
    canvas.Stroke(outer, 3, Palette::INK, 0.9f);
    // Stone studs at the corners.
    for (const Vec2 c : {Vec2{M + 14, M + 14}, Vec2{w - M - 14, M + 14}, Vec2{M + 14, h - M - 14},
                         Vec2{w - M - 14, h - M - 14}}) {
        canvas.Fill(Path::Circle(c, 9),
                    Paint::Radial({c.x - 3, c.y - 3}, {12, 12},
                                  {{0.0f, Palette::STONE_LIGHT}, {1.0f, Palette::STONE_DARK}}));
        canvas.Stroke(Path::Circle(c, 9), 1.5f, Palette::INK, 0.8f);
    }
}

// Paints both tails first and the band over their inner ends. The tails stick out past x0 and x1
// by 0.75 of the height, and the caller has to leave that room. droop moves the outer ends by a
// share of the height: positive lowers them, negative raises them.
void FormPainter::Ribbon(Canvas& canvas, float x0, float x1, float top, float height, Rgba colour,
                         float droop) {
    const float tail = height * 0.75f, notch = height * 0.3f;
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = side < 0 ? x0 : x1;
        // side mirrors the tail. inner reaches 0.2 of the height under the band, so no gap shows
        // where they meet.
        const float inner = edge - side * height * 0.2f, outer = edge + side * tail;
        const float y = top + height * 0.35f, d = droop * height;
        // The third point is pulled back by the notch at half height, which gives the end its
        // swallowtail cut.
        const Path end = Path::Polygon({{inner, y},
                                        {outer, y + d},
                                        {outer - side * notch, y + height * 0.5f + d},
                                        {outer, y + height + d},
                                        {inner, y + height}});
        canvas.Shadow(end, {0, 3}, 3, Palette::SHADOW);
        canvas.Fill(end,
                    Paint::Linear({0, y}, {0, y + height + d},
                                  {{0.0f, colour.Darker(0.2f)}, {1.0f, colour.Darker(0.45f)}}));
        canvas.Stroke(end, 2.5f, Palette::INK, 0.85f);
        // The fold where the tail tucks behind the band.
        canvas.Fill(
            Path::Polygon({{edge, top + height}, {inner, y + height}, {edge, y + height * 0.6f}}),
            colour.Darker(0.65f));
    }
    const Path band = Path::RoundRect(x0, top, x1 - x0, height, height * 0.18f);
    // This shadow falls on the tails already painted and sets the band in front of them.
    canvas.Shadow(band, {0, 4}, 4, Palette::SHADOW);
    canvas.Fill(
        band,
        Paint::Linear({0, top}, {0, top + height},
                      {{0.0f, colour.Lighter(0.3f)}, {0.5f, colour}, {1.0f, colour.Darker(0.2f)}}));
    canvas.Fill(Path::RoundRect(x0 + 8, top + 5, x1 - x0 - 16, height * 0.32f, height * 0.12f),
                Palette::WHITE, 0.3f);
    canvas.Stroke(Path::Polyline({{x0 + 10, top + height - 9}, {x1 - 10, top + height - 9}}), 1.5f,
                  colour.Darker(0.45f), 0.6f);
    canvas.Stroke(band, 2.5f, Palette::INK, 0.85f);
}

void FormPainter::Header(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // The tails need 0.75 * 0.68h = 0.51h on each side and have 0.16w, so the canvas should be at
    // least about 3.2 times as wide as it is high.
    Ribbon(canvas, w * 0.16f, w * 0.84f, 6, h * 0.68f, Rgba::Hex(0xE8612F), 0);
}

void FormPainter::Solid(Canvas& canvas) {
    canvas.Fill(Palette::WHITE);
}

void FormPainter::Medal(Canvas& canvas, int place) {
    const float w = canvas.Width(), h = canvas.Height();
    // Places other than 1 and 2 get bronze, while the number painted below is still the place
    // itself.
    const Rgba metal = place == 1 ? Palette::GOLD : place == 2 ? Palette::SILVER : Palette::BRONZE;
    const Rgba straps[2] = {Rgba::Hex(0x2F8BE6), Rgba::Hex(0xE8432F)};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The straps lean inwards from the top and stop at half height. The disc, painted later,
        // covers their lower ends as long as the canvas is not much taller than 1.68 times its
        // width.
        const Path strap = Path::Polygon({{w / 2 + side * w * 0.42f, 2},
                                          {w / 2 + side * w * 0.12f, 2},
                                          {w / 2 + side * w * 0.02f, h * 0.5f},
                                          {w / 2 + side * w * 0.32f, h * 0.5f}});
        canvas.Fill(strap, Paint::Linear(
                               {0, 0}, {0, h * 0.5f},
                               {{0.0f, straps[i].Lighter(0.2f)}, {1.0f, straps[i].Darker(0.3f)}}));
        canvas.Stroke(strap, 1.5f, Palette::INK, 0.8f);
    }
    // Puts the bottom of the disc 2 units above the canvas edge.
    const Vec2 c{w / 2, h - w * 0.42f - 2};
    const float r = w * 0.42f;
    canvas.Shadow(Path::Circle(c, r), {0, 2}, 2, Palette::SHADOW);
    canvas.Fill(
        Path::Circle(c, r),
        Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r},
                      {{0.0f, metal.Lighter(0.55f)}, {0.5f, metal}, {1.0f, metal.Darker(0.35f)}}));
    // This gradient runs the opposite way to the rim's, light at the lower right, so the face
    // looks sunk into the medal.
    canvas.Fill(Path::Circle(c, r * 0.76f),
                Paint::Linear({c.x + r, c.y + r}, {c.x - r, c.y - r},
                              {{0.0f, metal.Lighter(0.35f)}, {1.0f, metal.Darker(0.2f)}}));
    const float digit = r * 0.95f;
    // Comes after both discs, in lighter and darker tones of the same metal, so the number reads
    // as part of it.
    Shading::Lettering(canvas, Glyphs::Text(std::to_string(place), c, digit), Glyphs::Weight(digit),
                       metal.Lighter(0.6f), metal.Darker(0.5f));
    canvas.Stroke(Path::Circle(c, r), 2, metal.Darker(0.6f), 0.9f);
}

void FormPainter::Row(Canvas& canvas, bool mine) {
    const float w = canvas.Width(), h = canvas.Height();
    // The bar ends at h - 5, leaving room below for a shadow moved 2.5 units down and blurred by
    // 2. The gradients end at the same height.
    const Path row = Path::RoundRect(3, 2, w - 6, h - 7, 22);
    canvas.Shadow(row, {0, 2.5f}, 2, Palette::SHADOW);
    if (mine) {
        // The row is filled over this glow, so only what the blur spreads past the edge stays
        // visible.
        canvas.Fill(canvas.Blur(canvas.Shape(row), 2), Palette::GOLD, 0.8f);
        canvas.Fill(row, Paint::Linear({0, 2}, {0, h - 5},
                                       {{0.0f, Rgba::Hex(0xFFF0B0)}, {1.0f, Rgba::Hex(0xFFC94A)}}));
        canvas.Stroke(row, 3, Rgba::Hex(0xD9771E));
    } else {
        canvas.Fill(row, Paint::Linear({0, 2}, {0, h - 5},
                                       {{0.0f, Palette::WHITE.Mix(Palette::CREAM, 0.5f)},
                                        {1.0f, Palette::CREAM.Mix(Palette::SAND, 0.35f)}}));
        canvas.Stroke(row, 2, Palette::WOOD, 0.6f);
    }
    canvas.Fill(Path::RoundRect(14, 6, w - 28, h * 0.28f, 10), Palette::WHITE, 0.35f);
}

void FormPainter::Tab(Canvas& canvas, bool on) {
    const float w = canvas.Width(), h = canvas.Height();
    // Rounded on top only: the lower corners run off the bottom edge.
    Path tab = Path::RoundRect(3, on ? 2.0f : 8.0f, w - 6, h + 30, 22);
    const Rgba base = on ? Palette::BUTTON_ORANGE : Rgba::Hex(0xB9895C);
    const Mask mask = canvas.Shape(tab);
    canvas.Fill(mask, Paint::Linear({0, 0}, {0, h},
                                    {{0.0f, base.Lighter(on ? 0.3f : 0.1f)},
                                     {1.0f, base.Darker(on ? 0.1f : 0.25f)}}));
    // The chosen tab gets a gloss and looks raised; the others get a shade from the top and look
    // set back.
    if (on) {
        canvas.Fill(Path::RoundRect(12, 7, w - 24, h * 0.32f, 12), Palette::WHITE, 0.4f);
    } else {
        Recess(canvas, mask, 5, 0.25f);
    }
    canvas.Stroke(tab, 2.5f, Palette::INK, on ? 0.9f : 0.6f);
}

void FormPainter::NewBadge(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // The white pill shows as a rim round the red plate, 3 units wide at the sides and 2.5 at the
    // top and bottom.
    canvas.Fill(Path::RoundRect(1, 1, w - 2, h - 2, (h - 2) / 2), Palette::WHITE);
    Shading::Raised(canvas, 4, 3.5f, w - 8, h - 7, (h - 7) / 2, Palette::BUTTON_RED, 4);
}

void FormPainter::Banner(Canvas& canvas, bool completed) {
    const float w = canvas.Width(), h = canvas.Height();
    const Rgba colour = completed ? Rgba::Hex(0x3FAE3A) : Rgba::Hex(0x9C3B3B);
    // The band is 0.42h high, so the tails rise by about 0.1h for a win and sink by about 0.19h
    // for a loss.
    Ribbon(canvas, w * 0.14f, w * 0.86f, h * 0.34f, h * 0.42f, colour, completed ? -0.25f : 0.45f);
    // Three stars over the band: gold for a win, hollow grey for a loss.
    for (int i = -1; i <= 1; ++i) {
        const float size = i == 0 ? h * 0.2f : h * 0.15f;
        // Spacing follows the height, so the group keeps its shape at any width. Neighbours are
        // 0.38h apart sideways and their radii add up to 0.35h, so they stay clear of each other.
        // The stars come after the ribbon because their lower tips overlap the band.
        const Vec2 c{w / 2 + float(i) * h * 0.38f, h * 0.2f + (i == 0 ? 0.0f : h * 0.06f)};
        const Path star = Path::Star(c, 5, size, size * 0.48f, float(i) * 0.2f);
        canvas.Shadow(star, {0, 2}, 2, Palette::SHADOW);
        if (completed) {
            canvas.Fill(star,
                        Paint::Radial(
                            {c.x - size * 0.3f, c.y - size * 0.3f}, {size * 1.4f, size * 1.4f},
                            {{0.0f, Palette::SUN}, {0.5f, Palette::GOLD}, {1.0f, Palette::LAVA}}));
        } else {
            canvas.Fill(star, Palette::STONE_DARK.Lighter(0.15f));
            // A copy at 0.6 of the size with the same tilt and nearly the same proportions leaves
            // an even rim that makes the star look hollow.
            canvas.Fill(Path::Star(c, 5, size * 0.6f, size * 0.29f, float(i) * 0.2f),
                        Palette::STONE.Darker(0.2f));
        }
        canvas.Stroke(star, 2.5f, Palette::INK, 0.9f);
    }
    if (completed) {
        for (const Vec2 s : {Vec2{w * 0.12f, h * 0.22f}, Vec2{w * 0.88f, h * 0.2f},
                             Vec2{w * 0.3f, h * 0.1f}, Vec2{w * 0.7f, h * 0.08f}}) {
            // An inner radius of a quarter of the outer draws the four points out into thin rays.
            canvas.Fill(Path::Star(s, 4, h * 0.06f, h * 0.015f), Palette::SUN);
        }
    } else {
        // Cracks across the band.
        canvas.Stroke(Path::Polyline({{w * 0.3f, h * 0.34f},
                                      {w * 0.33f, h * 0.45f},
                                      {w * 0.31f, h * 0.52f},
                                      {w * 0.35f, h * 0.6f}}),
                      2.5f, Palette::INK, 0.7f);
        // Starts on the band's lower edge at 0.34h + 0.42h = 0.76h, as the other crack starts on
        // the upper edge at 0.34h. Both have to follow the figures passed to Ribbon.
        canvas.Stroke(
            Path::Polyline({{w * 0.72f, h * 0.76f}, {w * 0.69f, h * 0.67f}, {w * 0.72f, h * 0.6f}}),
            2.5f, Palette::INK, 0.7f);
    }
}

void FormPainter::Toast(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // Half the height as radius rounds the ends fully. The pill stops 5 units above the bottom to
    // leave room for its shadow.
    const Path pill = Path::RoundRect(3, 3, w - 6, h - 8, (h - 8) / 2);
    canvas.Shadow(pill, {0, 3}, 3, Palette::SHADOW);
    // Slightly translucent, so the shadow and whatever lies beneath still show through a little.
    canvas.Fill(pill, Palette::INK.WithAlpha(0.85f));
    canvas.Stroke(pill, 1.5f, Palette::SAND, 0.6f);
}

void FormPainter::Spinner(Canvas& canvas) {
    const float s = std::min(canvas.Width(), canvas.Height());
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    constexpr int DOTS = 12;
    for (int i = 0; i < DOTS; ++i) {
        // t runs from 0 to 11/12 and drives size, shadow and opacity together, so the dots grow
        // from faint and small to large and nearly solid.
        const float t = float(i) / DOTS;
        // Starts at the top and, as y grows downwards, goes clockwise by 30 degrees a dot; the
        // fourth dot is at the right. The largest reaches about 0.45 of s from the centre and
        // stays inside the canvas.
        const float angle = 2 * PI * t - PI / 2;
        const Vec2 p{c.x + s * 0.36f * std::cos(angle), c.y + s * 0.36f * std::sin(angle)};
        const Path dot = Path::Circle(p, s * (0.045f + 0.045f * t));
        canvas.Shadow(dot, {0, 1}, 1, Palette::INK.WithAlpha(0.3f * t));
        canvas.Fill(dot, Palette::WHITE, 0.2f + 0.8f * t);
    }
}

void FormPainter::Input(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Path field = Path::RoundRect(2, 2, w - 4, h - 4, 18);
    const Mask mask = canvas.Shape(field);
    canvas.Fill(
        mask, Paint::Linear({0, 0}, {0, h}, {{0.0f, Rgba::Hex(0xF4EEE4)}, {1.0f, Palette::WHITE}}));
    // Goes over the fill and under the outline, so that the field looks cut into the surface; the
    // shade is gone 12 units down.
    Recess(canvas, mask, 6, 0.3f);
    canvas.Stroke(field, 2.5f, Palette::WOOD, 0.8f);
}

void FormPainter::Gift(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Rgba box = Palette::BUTTON_RED, ribbon = Palette::GOLD;
    const Path body = Path::RoundRect(w * 0.14f, h * 0.42f, w * 0.72f, h * 0.52f, 6);
    // The lid ends at 0.46h and the body starts at 0.42h. The overlap hides the body's upper edge,
    // because the lid is painted later.
    const Path lid = Path::RoundRect(w * 0.08f, h * 0.3f, w * 0.84f, h * 0.16f, 6);
    canvas.Shadow(body, {0, 3}, 3, Palette::SHADOW);
    canvas.Fill(body, Paint::Linear({w * 0.14f, 0}, {w * 0.86f, 0},
                                    {{0.0f, box.Lighter(0.15f)}, {1.0f, box.Darker(0.3f)}}));
    canvas.Fill(Path::RoundRect(w * 0.44f, h * 0.42f, w * 0.12f, h * 0.52f, 0),
                ribbon.Darker(0.1f));
    canvas.Stroke(body, 2.5f, Palette::INK, 0.9f);
    // Bow loops and their tails, behind the lid's front edge.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 c{w / 2 + side * w * 0.15f, h * 0.2f};
        // Turning each loop about its own centre by an angle that changes sign with side gives a
        // mirrored pair.
        const Path loop = Path::Ellipse(c, {w * 0.17f, h * 0.1f}).Rotated(side * 0.45f, c);
        canvas.Fill(loop,
                    Paint::Linear({0, h * 0.08f}, {0, h * 0.3f},
                                  {{0.0f, ribbon.Lighter(0.35f)}, {1.0f, ribbon.Darker(0.25f)}}));
        // A smaller, darker ellipse with the same centre and tilt serves as the opening of the
        // loop.
        canvas.Fill(Path::Ellipse(c, {w * 0.08f, h * 0.04f}).Rotated(side * 0.45f, c),
                    ribbon.Darker(0.45f));
        canvas.Stroke(loop, 2.5f, Palette::INK, 0.9f);
    }
    // The lid follows the bow, so it covers whatever part of the loops comes below its top edge.
    canvas.Shadow(lid, {0, 2}, 2, Palette::SHADOW);
    canvas.Fill(lid, Paint::Linear({0, h * 0.3f}, {0, h * 0.46f},
                                   {{0.0f, box.Lighter(0.3f)}, {1.0f, box.Darker(0.1f)}}));
    // A little wider than the ribbon on the body, 0.14w against 0.12w, as the lid itself is wider
    // than the body.
    canvas.Fill(Path::RoundRect(w * 0.43f, h * 0.3f, w * 0.14f, h * 0.16f, 0),
                Paint::Linear({0, h * 0.3f}, {0, h * 0.46f},
                              {{0.0f, ribbon.Lighter(0.3f)}, {1.0f, ribbon}}));
    canvas.Fill(Path::RoundRect(w * 0.12f, h * 0.32f, w * 0.76f, h * 0.04f, 2), Palette::WHITE,
                0.4f);
    canvas.Stroke(lid, 2.5f, Palette::INK, 0.9f);
    // The knot comes last to hide the middle, where the two loops run into each other.
    canvas.Fill(Path::Circle({w / 2, h * 0.27f}, w * 0.07f),
                Paint::Radial({w * 0.48f, h * 0.25f}, {w * 0.09f, w * 0.09f},
                              {{0.0f, ribbon.Lighter(0.4f)}, {1.0f, ribbon.Darker(0.2f)}}));
    canvas.Stroke(Path::Circle({w / 2, h * 0.27f}, w * 0.07f), 2.5f, Palette::INK, 0.9f);
}

void FormPainter::AdFrame(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    constexpr float M = 4, BORDER = 14;
    const Path outer = Path::RoundRect(M, M, w - 2 * M, h - 2 * M, 26);
    const Path inner =
        Path::RoundRect(M + BORDER, M + BORDER, w - 2 * (M + BORDER), h - 2 * (M + BORDER), 14);
    // Cutting the opening out of the mask leaves the middle of the canvas unpainted, apart from
    // the shadow and stroke along its edge.
    const Mask frame = canvas.Shape(outer).Subtract(canvas.Shape(inner));
    canvas.Shadow(frame, {0, 3}, 3, Palette::SHADOW);
    canvas.Fill(frame, Paint::Linear({0, 0}, {0, h},
                                     {{0.0f, Palette::STONE_LIGHT}, {1.0f, Palette::STONE_DARK}}));
    canvas.Stroke(outer, 2.5f, Palette::INK, 0.9f);
    canvas.Stroke(inner, 2, Palette::INK, 0.7f);
    // A corner flag marks the frame as an advertisement.
    const Path flag =
        Path::Polygon({{M + 2, M + 40}, {M + 2, M + 14}, {M + 14, M + 2}, {M + 40, M + 2}});
    // Two corners of the flag lie about 26.8 units from the centre of the frame's corner curve,
    // whose radius is 26, so without the intersection they would stick out.
    canvas.Fill(canvas.Shape(flag).Intersect(canvas.Shape(outer)), Palette::BUTTON_ORANGE);
}

void FormPainter::ChatBubble(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const float body = h * 0.78f;
    Path bubble = Path::RoundRect(4, 4, w - 8, body, body * 0.42f);
    // The tail's base lies 10 units above the lower edge of the body, so the two overlap and make
    // one shape without a seam.
    bubble.Add(Path::Polygon({{w * 0.22f, body - 6}, {w * 0.4f, body - 6}, {w * 0.16f, h - 4}}));
    const Mask mask = canvas.Shape(bubble);
    canvas.Shadow(mask, {0, 3}, 3, Palette::SHADOW);
    // Ink goes down first here, and the fill after it. Outlining the two joined shapes also draws
    // lines where they cross inside the bubble, and the fill covers those along with the inner
    // part of the border.
    canvas.Fill(canvas.Shape(bubble.Outline(5)).Union(mask), Palette::INK);
    canvas.Fill(mask,
                Paint::Linear({0, 4}, {0, body}, {{0.0f, Palette::WHITE}, {1.0f, Palette::CREAM}}));
}

}  // namespace art
