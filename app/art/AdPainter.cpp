/*
 * Paints the ad sprites as vector shapes, with the words left out. Valley is the shared picture:
 * Creative, Banner and Rectangle each hand it a box of their own, while the remaining painters
 * draw standalone shapes. No state is kept between calls, and each painter works from back to
 * front, so the order of its fills and strokes is the stacking order.
 */
#include "app/art/AdPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/art/EggPainter.h"
#include "app/art/Palette.h"

namespace art {

namespace {

constexpr Rgba NIGHT = Rgba::Hex(0x1B1530);
constexpr Rgba DUSK = Rgba::Hex(0x4A2C5E);

Path Hills(float x, float y, float w, float h, float phase) {
    std::vector<engine::Vec2> points{{x, y + h}};
    constexpr int STEPS = 24;
    for (int i = 0; i <= STEPS; ++i) {
        const float t = float(i) / STEPS;
        const float wave = 0.5f + 0.5f * std::sin((t * 2.6f + phase) * 3.14159f);
        points.push_back({x + t * w, y + h * (0.25f + 0.35f * wave)});
    }
    points.push_back({x + w, y + h});
    return Path::Polygon(points);
}

}  // namespace

void AdPainter::Valley(Canvas& canvas, float x, float y, float w, float h) {
    const Path box = Path::RoundRect(x, y, w, h, std::min(w, h) * 0.06f);
    // The sky's mask also clips the sun and both rows of hills, whose square corners would
    // otherwise stick out of the rounded box.
    const Mask area = canvas.Shape(box);
    canvas.Fill(area,
                Paint::Linear(
                    {0, y}, {0, y + h},
                    {{0.0f, Palette::SKY_TOP}, {0.55f, Palette::SKY_GLOW}, {1.0f, Palette::LAVA}}));
    // The sun reaches from 0.26h to 0.58h. The far ridge can rise no higher than 0.45h + 0.25 *
    // 0.55h = 0.5875h, so the hills do not cover it.
    canvas.Fill(
        canvas.Shape(Path::Circle({x + w * 0.7f, y + h * 0.42f}, h * 0.16f)).Intersect(area),
        Palette::SUN);
    canvas.Fill(canvas.Shape(Hills(x, y + h * 0.45f, w, h * 0.55f, 0.3f)).Intersect(area),
                Palette::JUNGLE_DARK);
    // The near ridge stays between 0.7h and 0.84h, and its different phase keeps it from running
    // parallel to the far one.
    canvas.Fill(canvas.Shape(Hills(x, y + h * 0.6f, w, h * 0.4f, 1.1f)).Intersect(area),
                Paint::Linear({0, y + h * 0.6f}, {0, y + h},
                              {{0.0f, Palette::JUNGLE_LIGHT}, {1.0f, Palette::JUNGLE}}));
    // The eggs' sizes follow h alone, so a wide box does not stretch them. They are not clipped to
    // the box.
    const float egg = h * 0.2f;
    EggPainter::Egg(canvas, 3, {x + w * 0.32f, y + h * 0.62f}, egg * 0.84f, egg);
    EggPainter::Egg(canvas, 1, {x + w * 0.5f, y + h * 0.7f}, egg * 0.6f, egg * 0.72f);
    // Stroked last, over the edges of the fills. The 2-unit minimum applies below h = 250: a box
    // 232 high would get only 1.86.
    canvas.Stroke(box, std::max(2.0f, h * 0.008f), Palette::INK, 0.8f);
}

void AdPainter::Backdrop(Canvas& canvas) {
    canvas.Fill(Paint::Linear({0, 0}, {0, canvas.Height()}, {{0.0f, NIGHT}, {1.0f, DUSK}}));
}

// Serves two sprites of different proportions, so it takes its box from the canvas. The 4-unit
// margin leaves room for the outline.
void AdPainter::Creative(Canvas& canvas) {
    Valley(canvas, 4, 4, canvas.Width() - 8, canvas.Height() - 8);
}

void AdPainter::Icon(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Path tile = Path::RoundRect(3, 3, w - 6, h - 6, w * 0.22f);
    canvas.Shadow(tile, {0, 2}, 2, Palette::SHADOW);
    canvas.Fill(tile, Paint::Linear({0, 0}, {0, h},
                                    {{0.0f, Palette::BUTTON_ORANGE}, {1.0f, Palette::BUTTON_RED}}));
    EggPainter::Egg(canvas, 2, {w * 0.5f, h * 0.53f}, w * 0.26f, h * 0.32f);
    canvas.Stroke(tile, 2, Palette::INK, 0.8f);
}

// On 720 x 110 the valley covers x from 8 to 184 and the button 570 to 706, leaving the middle
// free. They stay apart only while the width exceeds 1.6h + 158.
void AdPainter::Banner(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Paint::Linear({0, 0}, {0, h}, {{0.0f, DUSK}, {1.0f, NIGHT}}));
    Valley(canvas, 8, 8, h * 1.6f, h - 16);
    const Path button = Path::RoundRect(w - 150, h * 0.25f, 136, h * 0.5f, h * 0.2f);
    canvas.Fill(button, Palette::BUTTON_GREEN);
    canvas.Stroke(button, 2, Palette::INK, 0.8f);
}

// On 300 x 250 the valley ends at y = 165, which leaves 85 units below it.
void AdPainter::Rectangle(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Paint::Linear({0, 0}, {0, h}, {{0.0f, DUSK}, {1.0f, NIGHT}}));
    Valley(canvas, 10, 10, w - 20, h * 0.62f);
}

void AdPainter::Close(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Path disc = Path::Circle({w / 2, h / 2}, w * 0.42f);
    canvas.Shadow(disc, {0, 2}, 3, Palette::SHADOW);
    canvas.Fill(disc, Rgba::Hex(0x000000, 0.65f));
    canvas.Stroke(disc, 3, Palette::WHITE, 0.9f);
    // The same two values serve as x and y, so the cross is centred only on a square canvas.
    const float a = w * 0.3f, b = w * 0.7f;
    canvas.Stroke(Path::Polyline({{a, a}, {b, b}}), w * 0.09f, Palette::WHITE);
    canvas.Stroke(Path::Polyline({{b, a}, {a, b}}), w * 0.09f, Palette::WHITE);
}

void AdPainter::AdChoices(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Path::RoundRect(1, 1, w - 2, h - 2, h * 0.3f), Rgba::Hex(0xFFFFFF, 0.9f));
    const Path play =
        Path::Polygon({{w * 0.3f, h * 0.2f}, {w * 0.3f, h * 0.8f}, {w * 0.78f, h * 0.5f}});
    canvas.Fill(play, Palette::BUTTON_BLUE);
}

void AdPainter::TestMark(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Path flag = Path::RoundRect(2, 2, w - 4, h - 4, h * 0.3f);
    canvas.Fill(flag, Palette::BUTTON_ORANGE);
    canvas.Stroke(flag, 2, Palette::INK, 0.8f);
}

}  // namespace art
