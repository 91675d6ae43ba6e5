/*
 * Paints the sprites of the play screen, one method to a sprite, with shapes laid out from the
 * width and height of the canvas passed in. The methods keep no state between calls and can run in
 * any order. Inside a method the order of the fills is the layering: what is painted later covers
 * what came before, which is why shadows and backs come first and ink outlines late. Scattered
 * details such as twigs, spots and cracks take their offsets from Jitter by index.
 */
#include "app/art/HudPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/art/Jitter.h"
#include "app/art/Palette.h"
#include "app/art/Shading.h"

namespace art {

using engine::Vec2;

// Runs from the lit tone at 0 to the dark one at 1. Arm, palm and thumb all shade through here, so
// the three sprites match when they are put together.
Rgba HudPainter::Skin(float shade) {
    return Rgba::Hex(0xF4B98C).Mix(Rgba::Hex(0xC97F55), shade);
}

// Dots shrink and fade towards the bottom so the eye follows the line up to the head.
void HudPainter::Arrow(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const float cx = w / 2;
    Path head = Path::Polygon({{cx, 2}, {w - 2, 24}, {cx + 3, 20}, {cx - 3, 20}, {2, 24}});
    head = head.Outline(3).Add(head);
    std::vector<std::pair<Path, float>> fading;
    for (float y = 40; y < h - 4; y += 22) {
        // h - 44 is the length of the run from 40 to h - 4, so t stays below 1. At h = 128 the
        // dots sit at 40, 62, 84 and 106; the last has t = 0.79, radius 3.9 and alpha 0.45. A
        // canvas 44 high or less gets no dots, so the division never meets zero.
        const float t = (y - 40) / (h - 44);
        fading.emplace_back(Path::Circle({cx, y}, 5.5f - 2.0f * t), 1.0f - 0.7f * t);
    }
    canvas.Shadow(head, {0, 1}, 1.5f, Palette::INK.WithAlpha(0.5f));
    canvas.Fill(head, Paint::Linear({0, 0}, {0, 24},
                                    {{0.0f, Palette::WHITE}, {1.0f, Palette::SAND.Lighter(0.5f)}}));
    for (const auto& [dot, alpha] : fading) {
        // The soft dark halo goes under its dot so that the white stays readable on a bright
        // background.
        canvas.Fill(canvas.Blur(canvas.Shape(dot.Outline(3).Add(dot)), 0.6f), Palette::INK,
                    0.35f * alpha);
        canvas.Fill(dot, Palette::WHITE, alpha);
    }
}

// A twig nest: a dark hollow behind the egg, a woven front rim in front of it.
void HudPainter::Launcher(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Vec2 c{w / 2, h * 0.45f};
    canvas.Shadow(Path::Ellipse({c.x, h * 0.72f}, {w * 0.46f, h * 0.22f}), {0, 2}, 4,
                  Palette::SHADOW);
    canvas.Fill(Path::Ellipse(c, {w * 0.42f, h * 0.2f}), Palette::WOOD_DARK.Darker(0.3f));
    Path front;
    // Both curves end level with the middle of the hollow. Halfway across, the lower one is down
    // at 0.85h and the upper one at 0.58h, so the front hides the bottom of the hollow, which
    // reaches 0.65h.
    front.MoveTo({w * 0.04f, c.y})
        .CubicTo({w * 0.06f, h * 0.98f}, {w * 0.94f, h * 0.98f}, {w * 0.96f, c.y});
    front.CubicTo({w * 0.8f, h * 0.62f}, {w * 0.2f, h * 0.62f}, {w * 0.04f, c.y}).Close();
    const Mask bowl = canvas.Shape(front);
    canvas.Fill(bowl,
                Paint::Linear({0, c.y}, {0, h},
                              {{0.0f, Palette::WOOD.Lighter(0.2f)}, {1.0f, Palette::WOOD_DARK}}));
    // Twigs woven round the bowl, clipped to it.
    Path twigs;
    for (int i = 0; i < 14; ++i) {
        const float y = c.y + 4 + float(i % 7) * (h * 0.065f);
        const float x0 = w * (0.02f + 0.3f * Jitter::At(i)),
                    x1 = x0 + w * (0.35f + 0.25f * Jitter::At(i + 7));
        // Outline turns the line into an area, which the clipping and cutting below work on as
        // masks.
        twigs.Add(Path::Polyline(
                      {{x0, y + 3 * Jitter::At(i + 3)}, {x1, y + 6 * (Jitter::At(i + 5) - 0.5f)}})
                      .Outline(2.6f));
    }
    canvas.Fill(canvas.Shape(twigs).Intersect(bowl), Palette::SAND.Darker(0.15f), 0.7f);
    // The same twigs moved down 2.2 units, less the twigs themselves, leave a thin shadow under
    // each one.
    canvas.Fill(
        canvas.Shape(twigs.Translated(0, 2.2f)).Intersect(bowl).Subtract(canvas.Shape(twigs)),
        Palette::WOOD_DARK, 0.6f);
    // The rim catches the light.
    Path rim;
    rim.MoveTo({w * 0.05f, c.y + 1})
        .CubicTo({w * 0.2f, h * 0.66f}, {w * 0.8f, h * 0.66f}, {w * 0.95f, c.y + 1});
    canvas.Stroke(rim, 3.5f, Palette::SAND, 0.9f);
    canvas.Stroke(front, 2, Palette::INK, 0.8f);
}

// A carved stone dish for the next egg.
void HudPainter::NextSlot(Canvas& canvas) {
    // The shorter side sets the size, so the dish stays round and inside a canvas that is not
    // square.
    const float s = std::min(canvas.Width(), canvas.Height());
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    const float r = s * 0.46f;
    canvas.Shadow(Path::Circle(c, r), {0, 2}, 2.5f, Palette::SHADOW);
    canvas.Fill(Path::Circle(c, r),
                Paint::Linear({0, c.y - r}, {0, c.y + r},
                              {{0.0f, Palette::STONE_LIGHT}, {1.0f, Palette::STONE_DARK}}));
    const float inner = r * 0.8f;
    // The gradient runs the other way from the rim's, dark at the top, which makes the middle look
    // sunk.
    canvas.Fill(Path::Circle(c, inner), Paint::Linear({0, c.y - inner}, {0, c.y + inner},
                                                      {{0.0f, Palette::STONE_DARK.Darker(0.35f)},
                                                       {1.0f, Palette::STONE.Darker(0.1f)}}));
    const Mask hollow = canvas.Shape(Path::Circle(c, inner));
    // Taking away a copy moved 4 units down leaves a crescent along the top edge, the shadow of
    // the rim.
    canvas.Fill(hollow.Subtract(canvas.Shift(hollow, {0, 4})), Palette::INK, 0.35f);
    canvas.Stroke(Path::Circle(c, r - 0.8f), 1.6f, Palette::INK, 0.7f);
}

// The forearm reaching up from the bottom, in a fur cuff.
void HudPainter::HandArm(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // Starting at 4 with the full height, the arm runs off the bottom of the canvas; the cuff
    // covers it from about 0.62h down. A radius of half the width makes the top a half circle.
    const Path arm = Path::RoundRect(w * 0.2f, 4, w * 0.6f, h, w * 0.3f);
    canvas.Fill(arm, Paint::Linear({w * 0.2f, 0}, {w * 0.8f, 0},
                                   {{0.0f, Skin(0.55f)}, {0.35f, Skin(0)}, {1.0f, Skin(0.7f)}}));
    canvas.Stroke(arm, 2.5f, Palette::INK, 0.85f);
    // Fur cuff: a scalloped band in leopard colours.
    const float top = h * 0.62f;
    Path cuff;
    cuff.MoveTo({2, h});
    for (int i = 0; i <= 8; ++i) {
        const float x = 2 + (w - 4) * float(i) / 8;
        cuff.LineTo({x, top + (i % 2 == 0 ? 0.0f : 9.0f)});
    }
    cuff.LineTo({w - 2, h}).Close();
    const Mask fur = canvas.Shape(cuff);
    // This shadow goes upwards, onto the arm the cuff overlaps, so the arm has to be painted
    // already.
    canvas.Shadow(fur, {0, -3}, 3, Palette::SHADOW);
    canvas.Fill(fur, Paint::Linear({0, top}, {0, h},
                                   {{0.0f, Rgba::Hex(0xF3A94A)}, {1.0f, Rgba::Hex(0xC8742B)}}));
    Path spots;
    for (int i = 0; i < 9; ++i) {
        // x and y read Jitter at different indices; one shared index would line the spots up on a
        // diagonal.
        spots.Add(Path::Ellipse({w * (0.12f + 0.8f * Jitter::At(i * 3)),
                                 top + 18 + (h - top - 24) * Jitter::At(i * 5 + 1)},
                                {5, 3.5f}));
    }
    canvas.Fill(canvas.Shape(spots.Outline(2.2f)).Intersect(fur), Palette::WOOD_DARK, 0.85f);
    canvas.Stroke(cuff, 2.5f, Palette::INK, 0.85f);
}

// An open palm seen from the player's side, fingers curled up round where the egg sits.
void HudPainter::HandPalm(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    Path hand = Path::RoundRect(w * 0.16f, h * 0.38f, w * 0.68f, h * 0.56f, w * 0.26f);
    for (int i = 0; i < 4; ++i) {
        // Finger centres are 0.18w apart and fingers 0.17w wide, which leaves a slit of 0.01w. The
        // outer two start at 0.26h and the inner two at 0.16h; their lower ends, at 0.71h and
        // 0.61h, lie inside the palm, which starts at 0.38h, so no gap shows.
        const float x = w * (0.23f + 0.18f * float(i));
        const float top = h * (0.16f + (i == 0 || i == 3 ? 0.1f : 0.0f));
        hand.Add(Path::RoundRect(x - w * 0.085f, top, w * 0.17f, h * 0.45f, w * 0.085f));
    }
    const Mask palm = canvas.Shape(hand);
    canvas.Shadow(palm, {0, 2}, 2.5f, Palette::SHADOW);
    canvas.Fill(palm, Paint::Radial({w * 0.45f, h * 0.55f}, {w * 0.6f, h * 0.6f},
                                    {{0.0f, Skin(0)}, {0.7f, Skin(0.25f)}, {1.0f, Skin(0.6f)}}));
    Path creases;
    for (int i = 0; i < 3; ++i) {
        // Halfway between neighbouring finger centres: 0.32 lies between 0.23 and 0.41.
        const float x = w * (0.32f + 0.18f * float(i));
        creases.Add(Path::Polyline({{x, h * 0.3f}, {x, h * 0.5f}}));
    }
    canvas.Stroke(creases, 2, Skin(0.8f), 0.7f);
    canvas.Fill(
        canvas.Blur(canvas.Shape(Path::Ellipse({w * 0.5f, h * 0.62f}, {w * 0.2f, h * 0.12f})), 3),
        Skin(0).Lighter(0.4f), 0.6f);
    canvas.Fill(canvas.Shape(hand.Outline(2.5f)), Palette::INK, 0.85f);
}

void HudPainter::HandThumb(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const Path thumb =
        Path::RoundRect(w * 0.18f, 3, w * 0.64f, h - 6, w * 0.32f).Rotated(-0.12f, {w / 2, h / 2});
    canvas.Shadow(thumb, {0, 1.5f}, 2, Palette::SHADOW);
    canvas.Fill(thumb, Paint::Linear({w * 0.15f, 0}, {w * 0.85f, 0},
                                     {{0.0f, Skin(0.1f)}, {1.0f, Skin(0.55f)}}));
    // The nail turns by the same angle about the same point as the thumb; change one and the other
    // must follow, or the nail slides off its axis.
    const Path nail = Path::RoundRect(w * 0.3f, 8, w * 0.4f, h * 0.24f, w * 0.16f)
                          .Rotated(-0.12f, {w / 2, h / 2});
    canvas.Fill(nail, Skin(0).Lighter(0.55f), 0.9f);
    canvas.Stroke(thumb, 2.5f, Palette::INK, 0.85f);
}

// Two glass bulbs between wooden caps and posts.
void HudPainter::HourglassFrame(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    const float cx = w / 2;
    Path glass;
    // Down the left side and back up the right, with mirrored offsets from cx, so an edit to one
    // side needs its twin on the other. The waist at half height is 0.1w wide.
    glass.MoveTo({cx - w * 0.34f, h * 0.1f})
        .CubicTo({cx - w * 0.36f, h * 0.36f}, {cx - w * 0.06f, h * 0.42f},
                 {cx - w * 0.05f, h * 0.5f})
        .CubicTo({cx - w * 0.06f, h * 0.58f}, {cx - w * 0.36f, h * 0.64f},
                 {cx - w * 0.34f, h * 0.9f})
        .LineTo({cx + w * 0.34f, h * 0.9f})
        .CubicTo({cx + w * 0.36f, h * 0.64f}, {cx + w * 0.06f, h * 0.58f},
                 {cx + w * 0.05f, h * 0.5f})
        .CubicTo({cx + w * 0.06f, h * 0.42f}, {cx + w * 0.36f, h * 0.36f},
                 {cx + w * 0.34f, h * 0.1f})
        .Close();
    canvas.Fill(glass, Rgba::Hex(0xDFF3FF, 0.28f));
    canvas.Fill(Path::RoundRect(cx - w * 0.24f, h * 0.14f, w * 0.07f, h * 0.2f, w * 0.035f),
                Palette::WHITE, 0.55f);
    canvas.Fill(Path::RoundRect(cx - w * 0.24f, h * 0.66f, w * 0.06f, h * 0.14f, w * 0.03f),
                Palette::WHITE, 0.4f);
    canvas.Stroke(glass, 2, Rgba::Hex(0x6E8CA0), 0.9f);
    for (const float x : {w * 0.1f, w * 0.9f}) {
        const Path post = Path::RoundRect(x - 3.5f, h * 0.08f, 7, h * 0.84f, 3.5f);
        canvas.Fill(post, Paint::Linear(
                              {x - 3.5f, 0}, {x + 3.5f, 0},
                              {{0.0f, Palette::WOOD.Lighter(0.25f)}, {1.0f, Palette::WOOD_DARK}}));
        canvas.Stroke(post, 1.5f, Palette::INK, 0.8f);
    }
    // The caps come last to cover the ends of the glass and of the posts, which run about 0.02h
    // under them.
    for (const float y : {0.0f, h * 0.9f}) {
        Shading::Raised(canvas, 1, y + 0.5f, w - 2, h * 0.1f, h * 0.035f, Palette::WOOD, h * 0.02f);
    }
}

void HudPainter::HourglassSand(Canvas& canvas, bool top) {
    const float w = canvas.Width(), h = canvas.Height();
    const float cx = w / 2;
    Path sand;
    if (top) {
        // A funnel 0.92w wide near the top and 0.12w at its foot. The control point at 0.02h lifts
        // the surface to 0.05h in the middle.
        sand.MoveTo({cx - w * 0.46f, h * 0.08f})
            .CubicTo({cx - w * 0.44f, h * 0.55f}, {cx - w * 0.1f, h * 0.7f},
                     {cx - w * 0.06f, h * 0.96f})
            .LineTo({cx + w * 0.06f, h * 0.96f})
            .CubicTo({cx + w * 0.1f, h * 0.7f}, {cx + w * 0.44f, h * 0.55f},
                     {cx + w * 0.46f, h * 0.08f})
            .QuadTo({cx, h * 0.02f}, {cx - w * 0.46f, h * 0.08f})
            .Close();
    } else {
        sand.MoveTo({cx - w * 0.46f, h * 0.96f})
            .CubicTo({cx - w * 0.4f, h * 0.5f}, {cx - w * 0.12f, h * 0.1f}, {cx, h * 0.06f})
            .CubicTo({cx + w * 0.12f, h * 0.1f}, {cx + w * 0.4f, h * 0.5f},
                     {cx + w * 0.46f, h * 0.96f})
            .Close();
    }
    canvas.Fill(sand, Paint::Linear({cx - w / 2, 0}, {cx + w / 2, 0},
                                    {{0.0f, Palette::SAND.Lighter(0.25f)},
                                     {0.5f, Palette::SAND},
                                     {1.0f, Palette::SAND.Darker(0.3f)}}));
    canvas.Stroke(sand, 1.2f, Palette::SAND.Darker(0.45f), 0.7f);
}

// The line the field must not reach: glowing red dashes.
void HudPainter::BottomLine(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    Path dashes;
    // Dashes of 18 with gaps of 8: a width of 256 gives ten, the last from 236 to 254.
    for (float x = 2; x + 16 <= w; x += 26) {
        dashes.Add(Path::RoundRect(x, h * 0.25f, 18, h * 0.5f, h * 0.25f));
    }
    const Mask mask = canvas.Shape(dashes);
    canvas.Fill(canvas.Blur(mask, h * 0.2f), Palette::BUTTON_RED, 0.8f);
    canvas.Fill(mask, Paint::Linear({0, 0}, {0, h},
                                    {{0.0f, Rgba::Hex(0xFF9A8A)},
                                     {0.5f, Palette::BUTTON_RED.Lighter(0.2f)},
                                     {1.0f, Palette::BUTTON_RED.Darker(0.3f)}}));
}

void HudPainter::Bar(Canvas& canvas, bool fill) {
    const float w = canvas.Width(), h = canvas.Height();
    if (!fill) {
        const Path groove = Path::RoundRect(0.5f, 0.5f, w - 1, h - 1, (h - 1) / 2);
        canvas.Fill(groove,
                    Paint::Linear(
                        {0, 0}, {0, h},
                        {{0.0f, Palette::INK.Lighter(0.05f)}, {1.0f, Palette::INK.Lighter(0.25f)}}),
                    0.85f);
        const Mask inside = canvas.Shape(groove);
        canvas.Fill(inside.Subtract(canvas.Shift(inside, {0, 2.5f})), Palette::INK.Darker(0.4f),
                    0.6f);
        canvas.Stroke(groove, 1, Palette::WHITE, 0.25f);
        return;
    }
    // The fill is a margin smaller than the groove, so laid over it on a canvas of equal size it
    // leaves the groove showing all round. With h = 20 the inset is 2.8 and the body 14.4 tall.
    const float inset = h * 0.14f;
    const Path body =
        Path::RoundRect(inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
    canvas.Fill(body, Paint::Linear({0, inset}, {0, h - inset},
                                    {{0.0f, Palette::BUTTON_GREEN.Lighter(0.45f)},
                                     {0.5f, Palette::BUTTON_GREEN},
                                     {1.0f, Palette::BUTTON_GREEN.Darker(0.3f)}}));
    // The gloss stops 0.2h short of each end to keep clear of the rounding.
    canvas.Fill(Path::RoundRect(inset + h * 0.2f, inset + 1, w - 2 * inset - h * 0.4f, h * 0.22f,
                                h * 0.11f),
                Palette::WHITE, 0.45f);
}

// A stone lintel across the top of the play screen: thick, speckled, an engraved line along its
// lower edge and moss hanging from it at both ends.
void HudPainter::ScorePanel(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    constexpr float LIP = 12, OVER = 40, RADIUS = 34;
    // OVER exceeds RADIUS, so the side edges and rounded corners fall outside the canvas and the
    // slab runs straight across. Its bottom is at h - 16 and the lip's at h - 4: at h = 100, 84
    // and 96, with 4 units left for the shadow.
    const Path body = Path::RoundRect(-OVER, -OVER, w + 2 * OVER, h + OVER - LIP - 4, RADIUS);
    const Path lip = body.Translated(0, LIP);
    canvas.Shadow(lip, {0, 3}, 4, Palette::SHADOW);
    canvas.Fill(lip, Paint::Linear(
                         {0, h - LIP * 2}, {0, h},
                         {{0.0f, Palette::STONE_DARK}, {1.0f, Palette::STONE_DARK.Darker(0.35f)}}));
    const Mask stone = canvas.Shape(body);
    canvas.Fill(stone, Paint::Linear({0, 0}, {0, h - LIP},
                                     {{0.0f, Palette::STONE},
                                      {0.75f, Palette::STONE_LIGHT},
                                      {1.0f, Palette::STONE}}));
    Path grain;
    for (int i = 0; i < 90; ++i) {
        grain.Add(Path::Circle({w * Jitter::At(i * 7 + 1), (h - LIP - 6) * Jitter::At(i * 11 + 2)},
                               0.8f + 2.0f * Jitter::At(i * 13)));
    }
    canvas.Fill(canvas.Shape(grain).Intersect(stone), Palette::STONE_DARK, 0.28f);
    // Light from above the middle, the ends in shade.
    canvas.Fill(stone, Paint::Radial({w / 2, 0}, {w * 0.6f, h * 1.2f},
                                     {{0.0f, Palette::WHITE.WithAlpha(0.18f)},
                                      {0.6f, Palette::WHITE.WithAlpha(0)},
                                      {1.0f, Palette::INK.WithAlpha(0.25f)}}));
    // Cracks, each a dark line with a lit edge beside it.
    for (const float x : {w * 0.07f, w * 0.31f, w * 0.78f, w * 0.95f}) {
        // The position doubles as the Jitter index, so a new canvas width also changes how the
        // cracks bend.
        const int i = int(x);
        const Path crack = Path::Polyline({{x, h - LIP - 4},
                                           {x + 6 * Jitter::Signed(i), h * 0.62f},
                                           {x + 10 * Jitter::Signed(i + 1), h * 0.45f},
                                           {x + 4 * Jitter::Signed(i + 2), h * 0.36f}});
        canvas.Stroke(crack.Translated(1.2f, 0), 1.2f, Palette::STONE_LIGHT.Lighter(0.3f), 0.7f);
        canvas.Stroke(crack, 1.6f, Palette::STONE_DARK.Darker(0.3f), 0.8f);
    }
    // The engraving: a dark cut with light catching its lower side.
    const float inset = 16;
    // Sides and top again lie off the canvas; what shows is the lower edge at h - 32, 16 units
    // above the edge of the slab.
    const Path groove = Path::RoundRect(inset - OVER, -OVER, w + 2 * (OVER - inset),
                                        h + OVER - LIP - 4 - inset, RADIUS - inset * 0.5f);
    canvas.Stroke(groove.Translated(0, 1.5f), 2, Palette::STONE_LIGHT.Lighter(0.4f), 0.8f);
    canvas.Stroke(groove, 2.2f, Palette::STONE_DARK.Darker(0.2f), 0.8f);
    // Reaches down to h - 4, so one outline takes in slab and lip together.
    canvas.Stroke(Path::RoundRect(-OVER, -OVER, w + 2 * OVER, h + OVER - 4, RADIUS), 2.5f,
                  Palette::INK, 0.85f);
    // Moss drips over the edge near both ends.
    Path moss;
    for (int i = 0; i < 16; ++i) {
        const bool left = i < 8;
        const float x = left ? 24 + float(i) * 13 : w - 24 - float(i - 8) * 13;
        // Each step away from the end takes 0.8 off y, so the moss hangs less towards the middle.
        const float y = h - 8 + 6 * Jitter::At(i + 30) - (left ? float(i) : float(i - 8)) * 0.8f;
        moss.Add(Path::Circle({x, y}, 7 + 4 * Jitter::At(i + 40)));
        if (i % 3 == 0) {
            moss.Add(Path::Ellipse({x + 2, y + 8}, {3.5f, 6}));
        }
    }
    const Mask green = canvas.Shape(moss);
    canvas.Fill(green, Paint::Linear({0, h - 20}, {0, h},
                                     {{0.0f, Palette::JUNGLE_LIGHT}, {1.0f, Palette::JUNGLE}}));
    // The copy moves up here, so the dark rim is left at the bottom and the moss looks raised, not
    // sunk.
    canvas.Fill(green.Subtract(canvas.Shift(green, {0, -2.5f})), Palette::JUNGLE_DARK, 0.6f);
}

void HudPainter::Sparkle(Canvas& canvas) {
    const float s = std::min(canvas.Width(), canvas.Height());
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    canvas.Fill(canvas.Blur(canvas.Shape(Path::Circle(c, s * 0.22f)), s * 0.08f), Palette::SUN,
                0.9f);
    const Path star = Path::Star(c, 4, s * 0.48f, s * 0.13f);
    // The gradient's radius is the length of the points, so the gold lands on their tips.
    canvas.Fill(
        star, Paint::Radial(c, {s * 0.48f, s * 0.48f},
                            {{0.0f, Palette::WHITE}, {0.5f, Palette::SUN}, {1.0f, Palette::GOLD}}));
}

}  // namespace art
