/*
 * Paints whole backdrops and screen overlays from code, layer over layer from back to front, so
 * the order of the calls decides what hides what. Landscape is the common route for both
 * backgrounds: it goes from the sky to the bushes and the vignette, with a Scenery supplying
 * colours, sizes and positions. Positions are mostly fractions of the canvas and sizes plain
 * units. Irregular shapes draw on Jitter with numbers made from a seed, a loop index or a
 * position. The overlays Alert, Danger and Flash put translucent paint over what is already there.
 */
#include "app/art/ScenePainter.h"

#include <algorithm>
#include <cmath>

#include "app/art/Jitter.h"
#include "app/art/Palette.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;

Vec2 Quad(Vec2 a, Vec2 control, Vec2 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + control * (2 * u * t) + b * (t * t);
}

// A tapered band along a quadratic curve: trunks, leaves, lava tongues.
Path Taper(Vec2 from, Vec2 control, Vec2 to, float startWidth, float endWidth) {
    constexpr int STEPS = 24;
    std::vector<Vec2> left, right;
    for (int i = 0; i <= STEPS; ++i) {
        const float t = float(i) / STEPS;
        const Vec2 p = Quad(from, control, to, t);
        // The direction comes from two nearby points on the curve. At the ends one of them is held
        // at 0 or 1, so the difference becomes one-sided but still follows the curve.
        const Vec2 d = Quad(from, control, to, std::min(1.0f, t + 0.01f)) -
                       Quad(from, control, to, std::max(0.0f, t - 0.01f));
        // The lower limit avoids dividing by zero when the points of the curve coincide.
        const float len = std::max(1e-4f, d.Length());
        const Vec2 n{-d.y / len, d.x / len};
        const float half = (startWidth + (endWidth - startWidth) * t) / 2;
        left.push_back(p + n * half);
        right.push_back(p - n * half);
    }
    // The right side is appended backwards, so the outline runs up one side and down the other
    // instead of crossing itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    return Path::Polygon(left);
}

}  // namespace

// horizonY is a fraction of the height, not a coordinate, since it serves as a gradient position.
// At 0.78 the middle colour sits at 0.429, and below the horizon the colour darkens slightly to
// the bottom.
void ScenePainter::Sky(Canvas& canvas, Rgba top, Rgba middle, Rgba horizon, float horizonY) {
    const float h = canvas.Height();
    canvas.Fill(Paint::Linear({0, 0}, {0, h},
                              {{0.0f, top},
                               {horizonY * 0.55f, middle},
                               {horizonY, horizon},
                               {1.0f, horizon.Darker(0.1f)}}));
}

void ScenePainter::Clouds(Canvas& canvas, float y, int seed, int count, float alpha) {
    const float w = canvas.Width();
    for (int i = 0; i < count; ++i) {
        const float cx = w * (0.08f + 0.84f * Jitter::At(seed + i * 3));
        const float cy = y + 120 * Jitter::Signed(seed + i * 5);
        const float size = 28 + 26 * Jitter::At(seed + i * 7);
        // The radius is half the height, which makes the base of the cloud a pill; the four puffs
        // are set along it.
        Path cloud = Path::RoundRect(cx - size * 2.2f, cy, size * 4.4f, size * 0.9f, size * 0.45f);
        for (int k = 0; k < 4; ++k) {
            const float r = size * (0.6f + 0.5f * Jitter::At(seed + i * 11 + k));
            cloud.Add(Path::Circle(
                {cx - size * 1.4f + float(k) * size * 0.95f, cy + size * 0.45f - r * 0.55f}, r));
        }
        // Base and puffs are filled as one shape, so alpha applies once. Filled one by one, their
        // overlaps would show through as denser patches.
        canvas.Fill(
            cloud,
            Paint::Linear(
                {0, cy - size * 1.2f}, {0, cy + size * 0.9f},
                {{0.0f, Palette::WHITE}, {0.7f, Palette::WHITE}, {1.0f, Rgba::Hex(0xF2D9C8)}}),
            alpha);
    }
}

// Rolling hills: curves through the midpoints of a jittered row of heights.
Path ScenePainter::Ridge(float width, float baseY, float height, int seed, int points) {
    std::vector<Vec2> tops;
    for (int i = 0; i <= points; ++i) {
        // The row overshoots the canvas by 10 on both sides to keep the outer edges out of sight.
        // points must be at least 1, as it is the divisor.
        const float x = -10 + (width + 20) * float(i) / points;
        // The sine gives broad swells between 0 and 1, and the smaller jitter share below roughens
        // them.
        const float wave = 0.5f + 0.5f * std::sin(float(i) * 0.9f + float(seed));
        tops.push_back({x, baseY - height * (0.35f + 0.45f * wave + 0.2f * Jitter::At(seed + i))});
    }
    Path ridge;
    // The body reaches 400 below baseY, so its flat underside stays out of view as long as the
    // canvas ends or a later layer covers it before that.
    ridge.MoveTo({-10, baseY + 400}).LineTo(tops.front());
    for (std::size_t i = 1; i < tops.size(); ++i) {
        // The heights act as control points and the curves join at the midpoints between them.
        // Neighbouring curves share their direction there, so the hills have no kinks.
        ridge.QuadTo(tops[i - 1], (tops[i - 1] + tops[i]) * 0.5f);
    }
    ridge.LineTo(tops.back()).LineTo({width + 10, baseY + 400});
    return ridge.Close();
}

// peak is the middle of the crater rim, and baseY the level of the foot. A hazeAmount near 1 turns
// the cone almost wholly into the haze colour, which makes it look far away.
void ScenePainter::Volcano(Canvas& canvas, Vec2 peak, float width, float baseY, Rgba haze,
                           float hazeAmount, bool smoke) {
    // Half the width of the crater: 54.6 for a volcano 420 wide.
    const float crater = width * 0.13f;
    // The control points of the flanks lie nearer the axis than a straight slope would, so the
    // sides curve inwards and steepen towards the top. The curve between them dips into the
    // crater.
    Path cone;
    cone.MoveTo({peak.x - width / 2, baseY})
        .QuadTo({peak.x - width * 0.2f, baseY - (baseY - peak.y) * 0.55f},
                {peak.x - crater, peak.y})
        .QuadTo({peak.x, peak.y + crater * 0.35f}, {peak.x + crater, peak.y})
        .QuadTo({peak.x + width * 0.22f, baseY - (baseY - peak.y) * 0.55f},
                {peak.x + width / 2, baseY})
        .Close();
    // Kept as a mask because the ridges and the lava are cut to it further down.
    const Mask mountain = canvas.Shape(cone);
    const Rgba lit = Palette::VOLCANO.Lighter(0.15f).Mix(haze, hazeAmount),
               dark = Palette::VOLCANO_DARK.Mix(haze, hazeAmount);
    canvas.Fill(mountain, Paint::Linear({peak.x - width * 0.4f, 0}, {peak.x + width * 0.4f, 0},
                                        {{0.0f, dark}, {0.55f, lit}, {1.0f, dark}}));
    // Ridges running down the flanks.
    Path ridges;
    for (int i = 0; i < 6; ++i) {
        // Runs from -1 to 1 in steps of 0.4, so the ridges fan out evenly to both sides and none
        // falls exactly on the axis.
        const float side = (float(i) - 2.5f) / 2.5f;
        const float x = peak.x + crater * 0.9f * side;
        const float spread = width * (0.36f * side + 0.05f * Jitter::Signed(i + 50));
        ridges.Add(Taper({x, peak.y + crater * 0.3f},
                         {x + spread * 0.4f, peak.y + (baseY - peak.y) * 0.5f}, {x + spread, baseY},
                         width * 0.004f, width * 0.03f));
    }
    // The bands may stick out over the flanks; intersecting with the cone removes those parts.
    canvas.Fill(canvas.Shape(ridges).Intersect(mountain), dark.Darker(0.25f), 0.35f);
    if (smoke) {  // an active volcano: lava as well as smoke
        Path flows;
        for (int i = 0; i < 3; ++i) {
            const float x = peak.x + crater * (float(i) - 1) * 0.6f;
            const float drop = (baseY - peak.y) * (0.35f + 0.2f * Jitter::At(i + 60));
            flows.Add(Taper({x, peak.y + 2},
                            {x + width * 0.08f * Jitter::Signed(i + 70), peak.y + drop * 0.5f},
                            {x + width * 0.12f * Jitter::Signed(i + 80), peak.y + drop},
                            width * 0.05f, width * 0.008f));
        }
        const Mask hot = canvas.Shape(flows).Intersect(mountain);
        // The blurred copy goes down first as a glow, and the sharp flow on top of it keeps its
        // edges.
        canvas.Fill(canvas.Blur(hot, width * 0.02f), Palette::LAVA, 0.7f);
        canvas.Fill(hot, Paint::Linear({0, peak.y}, {0, peak.y + (baseY - peak.y) * 0.6f},
                                       {{0.0f, Palette::LAVA_HOT}, {1.0f, Palette::LAVA}}));
        // This glow is not cut to the mountain, so it also lights the air above the rim.
        canvas.Fill(canvas.Blur(canvas.Shape(Path::Ellipse({peak.x, peak.y + 2},
                                                           {crater * 1.4f, crater * 0.5f})),
                                crater * 0.5f),
                    Palette::LAVA_HOT, 0.9f);
    }
    // A plume of puffs drifting to the right, each lit on its upper left and drawn over the one
    // below it, so the plume reads as round billows.
    if (smoke) {
        const Rgba tone = Rgba::Hex(0x8E7C78).Mix(haze, hazeAmount);
        for (int i = 0; i < 9; ++i) {
            // From 0 at the crater to 1 at the top of the plume. The radius grows from 0.45 to 1.2
            // craters, and the drift uses t squared: a quarter of it is reached at half height, so
            // the plume leaves upright and then bends.
            const float t = float(i) / 8;
            const float r = crater * (0.45f + 0.75f * t);
            const Vec2 c{peak.x + width * 0.16f * t * t + crater * 0.45f * Jitter::Signed(i + 90),
                         peak.y - crater * 0.4f - (baseY - peak.y) * 0.75f * t};
            const Rgba puff = tone.Lighter(0.25f * t);
            // The gradient is centred up and to the left and reaches 1.5 radii, so its darkest
            // stop falls near the lower right rim.
            canvas.Fill(
                Path::Circle(c, r),
                Paint::Radial(
                    {c.x - r * 0.35f, c.y - r * 0.45f}, {r * 1.5f, r * 1.5f},
                    {{0.0f, puff.Lighter(0.4f)}, {0.55f, puff}, {1.0f, puff.Darker(0.25f)}}));
        }
    }
}

void ScenePainter::Palm(Canvas& canvas, Vec2 root, float height, float lean, Rgba tint) {
    const Vec2 top{root.x + lean, root.y - height};
    // The control point has taken only a fifth of the lean at half height, so the trunk starts
    // nearly upright and bends over further up.
    const Vec2 bend{root.x + lean * 0.2f, root.y - height * 0.5f};
    const Path trunk = Taper(root, bend, top, height * 0.085f, height * 0.05f);
    const Mask bark = canvas.Shape(trunk);
    canvas.Fill(bark, Paint::Linear({root.x - height * 0.05f, 0}, {root.x + height * 0.05f, 0},
                                    {{0.0f, Palette::WOOD.Lighter(0.2f).Mix(tint, 0.45f)},
                                     {1.0f, Palette::WOOD_DARK.Mix(tint, 0.45f)}}));
    Path rings;
    // Starting at 1 and stopping at 13 of 14 leaves both ends of the trunk without a ring. The
    // rings are wider than the trunk, 0.06 against at most 0.0425 of the height to each side, and
    // are cut to the bark below.
    for (int i = 1; i < 14; ++i) {
        const Vec2 p = Quad(root, bend, top, float(i) / 14);
        rings.Add(Path::Polyline({{p.x - height * 0.06f, p.y - height * 0.012f},
                                  {p.x, p.y},
                                  {p.x + height * 0.06f, p.y - height * 0.012f}})
                      .Outline(height * 0.008f));
    }
    canvas.Fill(canvas.Shape(rings).Intersect(bark), Palette::WOOD_DARK.Mix(tint, 0.45f), 0.7f);
    // Fronds: leaflets set along arching stems, the lower ones hanging further.
    Path leaves;
    for (int f = 0; f < 8; ++f) {
        const float side = f % 2 == 0 ? -1.0f : 1.0f;
        // The integer division gives the two fronds of a pair, left and right, the same spread.
        // For f = 4 and 5 it is 0.15 + 0.85 * 2 / 3, about 0.72.
        const float spread = 0.15f + 0.85f * float(f / 2) / 3;
        // The root position enters the number, so palms standing in different places can get
        // different fronds.
        const float len = height * (0.42f + 0.1f * Jitter::At(f + int(root.x)));
        // A small spread ends above the crown and a large one below it: 0.15 gives -0.09 of the
        // length, 1 gives 0.55, with y growing downwards.
        const Vec2 tip{top.x + side * len * (0.35f + 0.6f * spread),
                       top.y + len * (0.75f * spread - 0.2f)};
        const Vec2 arch{top.x + side * len * 0.4f * spread + side * len * 0.1f,
                        top.y - len * (0.35f - 0.2f * spread)};
        for (int k = 1; k <= 11; ++k) {
            const float t = float(k) / 12;
            // The second point lies slightly further along the stem and only serves to find its
            // heading.
            const Vec2 p = Quad(top, arch, tip, t),
                       q = Quad(top, arch, tip, std::min(1.0f, t + 0.05f));
            const Vec2 along = q - p;
            const float heading = std::atan2(along.y, along.x);
            // Leaflets are longest a third of the way along, where the sine reaches 1, and shrink
            // towards the tip.
            const float leaflet = height * 0.13f * std::sin(PI * (0.25f + 0.75f * t));
            for (const float turn : {0.9f, -0.9f}) {
                const float a = heading + turn;
                // The leaflets leave the stem about 52 degrees to either side, and the added 0.6
                // pulls both downwards so that they hang.
                const Vec2 end = p + Vec2{std::cos(a), std::sin(a) + 0.6f} * leaflet;
                leaves.Add(Taper(p, (p + end) * 0.5f + Vec2{0, leaflet * 0.15f}, end,
                                 height * 0.04f, height * 0.006f));
            }
        }
        leaves.Add(Taper(top, arch, tip, height * 0.02f, height * 0.006f));
    }
    // The leaflets and stems of all fronds share one mask, so a single gradient runs from light at
    // the top of the crown to dark below.
    const Mask fronds = canvas.Shape(leaves);
    canvas.Fill(fronds, Paint::Linear({0, top.y - height * 0.25f}, {0, top.y + height * 0.35f},
                                      {{0.0f, Palette::JUNGLE_LIGHT.Mix(tint, 0.4f)},
                                       {1.0f, Palette::JUNGLE_DARK.Mix(tint, 0.4f)}}));
    // Painted last to cover the spot where the stems meet.
    canvas.Fill(Path::Circle(top, height * 0.035f), Palette::WOOD_DARK.Mix(tint, 0.45f));
}

void ScenePainter::Bushes(Canvas& canvas, float y, float size, int seed, Rgba colour, Rgba light) {
    const float w = canvas.Width();
    // The solid block reaches 10 beyond the canvas at the sides and the bottom, so only the bumpy
    // top line is seen.
    Path bush = Path::Polygon(
        {{-10, y}, {w + 10, y}, {w + 10, canvas.Height() + 10}, {-10, canvas.Height() + 10}});
    // Circles stand 0.8 sizes apart with a base radius of 0.55, so neighbours overlap into a
    // continuous hedge. The row starts and ends beyond the canvas so that its edges are covered
    // too.
    for (float x = -size * 0.5f; x < w + size; x += size * 0.8f) {
        const int i = int(x) + seed;
        bush.Add(Path::Circle({x, y + size * 0.3f * Jitter::Signed(i)},
                              size * (0.55f + 0.35f * Jitter::At(i + 1))));
    }
    const Mask mask = canvas.Shape(bush);
    canvas.Fill(mask,
                Paint::Linear({0, y - size}, {0, y + size * 2}, {{0.0f, light}, {1.0f, colour}}));
    // Taking away a copy moved down leaves a thin rim along the top of each bump, which gets the
    // light.
    canvas.Fill(mask.Subtract(canvas.Shift(mask, {0, size * 0.12f})), light.Lighter(0.3f), 0.5f);
}

void ScenePainter::Landscape(Canvas& canvas, const Scenery& scene) {
    const float w = canvas.Width(), h = canvas.Height();
    Sky(canvas, scene.skyTop, scene.skyMiddle, scene.skyHorizon, scene.horizon);
    const Vec2 sun{w * scene.sun.x, h * scene.sun.y};
    // The gradient reaches zero alpha exactly at the rim of the circle, so the glow has no visible
    // edge.
    canvas.Fill(Path::Circle(sun, scene.sunRadius),
                Paint::Radial(sun, {scene.sunRadius, scene.sunRadius},
                              {{0.0f, Palette::SUN.WithAlpha(0.8f)},
                               {0.3f, Palette::SUN.WithAlpha(0.35f)},
                               {1.0f, Palette::SUN.WithAlpha(0)}}));
    // Moves on by 14 for each cloud bank and is used again for the ridges and bushes. Adding or
    // removing a bank therefore changes the shape of the hills as well.
    int seed = 3;
    for (const Vec2 bank : scene.clouds) {
        // Here x is the height of the bank as a fraction of the canvas, and y its opacity.
        Clouds(canvas, h * bank.x, seed, 4, bank.y);
        seed += 14;
    }
    canvas.Fill(Ridge(w, h * scene.farRidge, scene.farHeight, seed, 9),
                Palette::VOLCANO.Mix(scene.haze, scene.farHaze));
    // The foot lies 0.04 of the height below the far ridge's base line and is painted over that
    // ridge; the near ridge comes next and can cover it.
    Volcano(canvas, {w * scene.peak.x, h * scene.peak.y}, scene.volcanoWidth,
            h * (scene.farRidge + 0.04f), scene.haze, scene.volcanoHaze, scene.erupting);
    const float near = h * scene.nearRidge;
    // The crest takes the full haze and the lower part 0.6 of it, which makes the hill seem to
    // come closer towards its foot.
    canvas.Fill(Ridge(w, near, scene.nearHeight, seed + 6, 11),
                Paint::Linear({0, near - scene.nearHeight}, {0, near + h * 0.06f},
                              {{0.0f, Palette::JUNGLE_LIGHT.Mix(scene.haze, scene.nearHaze)},
                               {1.0f, Palette::JUNGLE.Mix(scene.haze, scene.nearHaze * 0.6f)}}));
    for (const Vec2 palm : scene.palms) {
        // A palm holds its horizontal place in x and its height in units in y. It leans towards
        // the middle by 0.16 of its height: one at 0.08 and 260 tall leans 41.6 to the right.
        const float lean = (palm.x < 0.5f ? 1.0f : -1.0f) * palm.y * 0.16f;
        // Roots are set below the ridge's base line, a little lower towards the sides. The bushes
        // are painted afterwards and hide them if their line is higher up.
        Palm(canvas, {w * palm.x, near + h * 0.08f + h * 0.03f * std::fabs(palm.x - 0.5f)}, palm.y,
             lean, scene.palmTint);
    }
    Bushes(canvas, h * scene.bushes, 64, seed + 1, Palette::JUNGLE_DARK, Palette::JUNGLE);
    // A second hedge, lower, smaller and darker, stands in front of the first and gives depth.
    Bushes(canvas, h * (scene.bushes + 0.055f), 50, seed + 8, Palette::JUNGLE_DARK.Darker(0.22f),
           Palette::JUNGLE_DARK.Lighter(0.18f));
    // A vignette keeps the eye on the middle.
    canvas.Fill(Paint::Radial(
        {w / 2, h * 0.47f}, {w, h * 0.75f},
        {{0.58f, Palette::INK.WithAlpha(0)}, {1.0f, Palette::INK.WithAlpha(scene.vignette)}}));
}

// Calm and airy, since the eggs fill most of it: a hazy far volcano, the sun low on the right.
void ScenePainter::GameBackground(Canvas& canvas) {
    // Used both for the distant layers and, mixed half with dark green, for the palms, so they
    // fade into the same air.
    const Rgba haze = Rgba::Hex(0xD8CFD6);
    // The values go in by position, so they must keep the order Scenery expects; many are plain
    // numbers, and swapping two of those would still compile.
    Landscape(canvas, {Palette::SKY_TOP,
                       Palette::SKY_MID,
                       Palette::SKY_GLOW,
                       0.78f,
                       haze,
                       {0.75f, 0.74f},
                       420,
                       {{0.2f, 0.6f}, {0.55f, 0.45f}},
                       0.8f,
                       140,
                       0.7f,
                       {0.3f, 0.64f},
                       420,
                       0.55f,
                       false,
                       0.84f,
                       90,
                       0.45f,
                       {{0.08f, 260}, {0.93f, 300}},
                       haze.Mix(Palette::JUNGLE_DARK, 0.5f),
                       0.88f,
                       0.3f});
}

// Sunset over an erupting volcano, framed by palms.
void ScenePainter::MenuBackground(Canvas& canvas) {
    const Rgba haze = Rgba::Hex(0xF4B48A);
    // Same order of values as in GameBackground. Here the volcano is active, so it gets lava and a
    // plume.
    Landscape(canvas, {Rgba::Hex(0x2B6FA8),
                       Rgba::Hex(0xF29A6B),
                       Rgba::Hex(0xFFD58A),
                       0.72f,
                       haze,
                       {0.5f, 0.6f},
                       520,
                       {{0.18f, 0.8f}},
                       0.74f,
                       160,
                       0.65f,
                       {0.55f, 0.5f},
                       620,
                       0.2f,
                       true,
                       0.8f,
                       110,
                       0.35f,
                       {{0.12f, 420}, {0.86f, 380}, {0.97f, 300}},
                       Palette::JUNGLE_DARK,
                       0.86f,
                       0.35f});
}

// A bank of boulders along the bottom edge, mossy on top.
void ScenePainter::Stone(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // A dark ground behind the boulders, so that gaps between them look like deep shade.
    Path bank = Path::Polygon({{-5, h * 0.45f}, {w + 5, h * 0.45f}, {w + 5, h + 5}, {-5, h + 5}});
    canvas.Fill(bank, Palette::STONE_DARK.Darker(0.3f));
    for (int row = 0; row < 2; ++row) {
        // The second row is shifted by half the spacing of 90, so its boulders sit in front of the
        // gaps of the first.
        for (float x = -20 + float(row) * 45; x < w + 40; x += 90) {
            // Position and row together choose the jitter numbers, and the offsets from 0 to 5
            // below separate size, place, tilt and tone.
            const int i = int(x) * 3 + row * 101;
            const float rx = 58 + 14 * Jitter::At(i), ry = 38 + 10 * Jitter::At(i + 1);
            const Vec2 c{x + 16 * Jitter::Signed(i + 2),
                         h * (0.42f + 0.36f * float(row)) + 8 * Jitter::Signed(i + 3)};
            const Path rock = Path::Ellipse(c, {rx, ry}).Rotated(0.25f * Jitter::Signed(i + 4), c);
            const Mask mask = canvas.Shape(rock);
            // The shadow comes before the boulder itself, so it falls on those already painted and
            // not on its own face.
            canvas.Shadow(mask, {0, 4}, 4, Palette::SHADOW);
            const Rgba tone = Palette::STONE.Mix(Palette::STONE_LIGHT, 0.4f * Jitter::At(i + 5))
                                  .Darker(0.15f * float(row));
            canvas.Fill(
                mask, Paint::Radial(
                          {c.x - rx * 0.3f, c.y - ry * 0.45f}, {rx * 1.5f, ry * 1.6f},
                          {{0.0f, tone.Lighter(0.3f)}, {0.55f, tone}, {1.0f, tone.Darker(0.45f)}}));
            if (row == 0) {
                // Subtracting a copy moved down by 10 leaves a crescent along the top of the
                // boulder. The blur softens it but also spreads it outwards, so it is cut to the
                // boulder again.
                const Mask moss = mask.Subtract(canvas.Shift(mask, {0, 10}));
                canvas.Fill(canvas.Blur(moss, 1.2f).Intersect(mask), Palette::JUNGLE_LIGHT, 0.85f);
            }
            canvas.Stroke(rock, 2, Palette::INK, 0.5f);
        }
    }
}

void ScenePainter::Alert(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // The middle stays clear up to 0.55 of the radii. The left and right edges lie at 0.5 / 0.75 =
    // 0.67 at mid height and the corners beyond 1, so the red is strongest in the corners.
    canvas.Fill(Paint::Radial({w / 2, h / 2}, {w * 0.75f, h * 0.62f},
                              {{0.55f, Palette::BUTTON_RED.WithAlpha(0)},
                               {0.85f, Palette::BUTTON_RED.WithAlpha(0.35f)},
                               {1.0f, Rgba::Hex(0xB5121B, 0.7f)}}));
}

// Amber edges striped like a warning band, for the combo gift.
void ScenePainter::Danger(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Paint::Radial({w / 2, h / 2}, {w * 0.72f, h * 0.6f},
                              {{0.5f, Palette::LAVA.WithAlpha(0)},
                               {0.9f, Palette::LAVA.WithAlpha(0.4f)},
                               {1.0f, Palette::LAVA.WithAlpha(0.65f)}}));
    constexpr float BAND = 22, STRIPE = 26;
    // Each edge separately, so no mask spans the whole screen.
    const struct {
        float x, y, width, height;
    } bands[] = {{0, 0, w, BAND},
                 {0, h - BAND, w, BAND},
                 {0, BAND, BAND, h - 2 * BAND},
                 {w - BAND, BAND, BAND, h - 2 * BAND}};
    for (const auto& band : bands) {
        const Mask edge = canvas.Shape(Path::Polygon({{band.x, band.y},
                                                      {band.x + band.width, band.y},
                                                      {band.x + band.width, band.y + band.height},
                                                      {band.x, band.y + band.height}}));
        Path stripes;
        // Stripes move right by as much as they go down, which makes them slant at 45 degrees. The
        // loop must therefore start a full band height to the left to fill the lower left part.
        const float reach = band.height;
        for (float x = band.x - reach - 2 * STRIPE; x < band.x + band.width + 2 * STRIPE;
             x += 2 * STRIPE) {
            // Less than one period of 52, which the extra periods at both ends of the loop make up
            // for: 0 for the top band and 22 for the side ones.
            const float shift = std::fmod(band.y, 2 * STRIPE);
            stripes.Add(Path::Polygon({{x - shift, band.y},
                                       {x - shift + STRIPE, band.y},
                                       {x - shift + STRIPE + reach, band.y + reach},
                                       {x - shift + reach, band.y + reach}}));
        }
        canvas.Fill(edge, Palette::LAVA_HOT, 0.8f);
        // Stripes overshoot their band on purpose of coverage and are cut to it here, on top of
        // the bright base colour.
        canvas.Fill(canvas.Shape(stripes).Intersect(edge), Palette::INK, 0.7f);
    }
}

void ScenePainter::Flash(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // Unlike in Alert and Danger, no stop is fully transparent: the paint goes from 0.9 near the
    // middle to 0.3 at the rim, so the whole canvas brightens.
    canvas.Fill(Paint::Radial({w / 2, h * 0.55f}, {w * 0.9f, h * 0.7f},
                              {{0.0f, Palette::WHITE.WithAlpha(0.9f)},
                               {0.6f, Palette::SUN.WithAlpha(0.55f)},
                               {1.0f, Palette::SUN.WithAlpha(0.3f)}}));
}

}  // namespace art
