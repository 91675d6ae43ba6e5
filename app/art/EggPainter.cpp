/*
 * Paints eggs and the things made from them as stacks of fills, back to front, so the order of the
 * calls decides what covers what. Egg rasterizes the shell once and reuses that mask to keep the
 * marks, rim light and gloss inside the outline. The field egg and the glowing egg both go through
 * the same Egg overload, which scales its strokes and marks from the half width. The shell piece,
 * splash and bomb take their main proportions from the canvas width instead.
 */
#include "app/art/EggPainter.h"

#include <cmath>

#include "app/art/Palette.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float MARGIN = 2.2f;  // room for the soft contact shadow and the outline

// Mark colour: a pale tint reads on the darker eggs, a deeper shade on the bright ones.
Rgba MarkColour(int colour) {
    // The index goes straight into the palette, so colour must be a valid egg colour here and in
    // the methods below.
    const Rgba base = Palette::EGG[colour];
    // Green weighs most and blue least. A yellow of 0.9, 0.8, 0.2 gives 0.76 and gets dark marks;
    // a blue of 0.2, 0.4, 0.9 gives 0.40 and gets pale ones.
    const float luma = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
    return luma > 0.6f ? base.Darker(0.32f).WithAlpha(0.75f) : base.Lighter(0.55f).WithAlpha(0.85f);
}

}  // namespace

// An ellipse widened towards the bottom, so it reads as an egg and not a ball.
Path EggPainter::Shape(Vec2 centre, float halfWidth, float halfHeight) {
    return Path::Ellipse({0, 0}, {halfWidth, halfHeight}).Mapped([=](Vec2 p) {
        // y grows downwards, so p.y is negative in the upper half. Halfway up, the width is
        // multiplied by 0.935 * 0.985 = 0.92, halfway down by 1.065. The height is unchanged, but
        // the widest point lies a little below the middle and reaches about 0.8 percent past
        // halfWidth.
        const float widen = 1.0f + 0.13f * (p.y / halfHeight);
        const float narrowTop =
            p.y < 0 ? 1.0f - 0.06f * (p.y / halfHeight) * (p.y / halfHeight) : 1.0f;
        return Vec2{centre.x + p.x * widen * narrowTop, centre.y + p.y};
    });
}

void EggPainter::Egg(Canvas& canvas, int colour) {
    // On a canvas of 66 x 70 this gives half sizes of 30.8 and 32.8.
    Egg(canvas, colour, {canvas.Width() / 2, canvas.Height() / 2}, canvas.Width() / 2 - MARGIN,
        canvas.Height() / 2 - MARGIN);
}

void EggPainter::Egg(Canvas& canvas, int colour, Vec2 c, float a, float b) {
    const Rgba base = Palette::EGG[colour];
    // The mark positions assume a half width of 31, so the field egg has a unit of about 0.99.
    const float unit = a / 31.0f;  // marks and strokes scale with the egg
    const Path shape = Shape(c, a, b);
    const Mask egg = canvas.Shape(shape);

    // Painted before the body, which then hides all but the part sticking out below and around it.
    canvas.Shadow(egg, {0, 1.4f * unit}, 1.2f * unit, Palette::SHADOW);
    // Both large gradients share this point, up and to the left, so that highlight and shade
    // agree.
    const Vec2 light{c.x - 0.32f * a, c.y - 0.38f * b};
    // The far side of the shell is about 1.5 half sizes from the light, or 0.86 of the gradient's
    // radius. The last stop is therefore approached but not reached.
    canvas.Fill(egg, Paint::Radial(light, {1.75f * a, 1.75f * b},
                                   {{0.0f, base.Lighter(0.5f)},
                                    {0.3f, base},
                                    {0.72f, base.Darker(0.18f)},
                                    {1.0f, base.Darker(0.45f)}}));
    Marks(canvas, egg, colour, c, unit);
    // Comes after the marks so that they darken with the shell. The shade begins at 0.45 * 1.6 =
    // 0.72 half sizes from the light and leaves the lit side as it was.
    canvas.Fill(egg, Paint::Radial(light, {1.6f * a, 1.6f * b},
                                   {{0.45f, Palette::INK.WithAlpha(0)},
                                    {1.0f, Palette::INK.WithAlpha(0.38f)}}));

    // Light bounced up from below keeps the lower edge round.
    const Mask lifted = canvas.Shift(egg, {0, -3.5f * unit});
    // Taking the raised copy away leaves a crescent along the bottom. Blurring spreads it over the
    // outline, so it is cut back to the egg afterwards.
    const Mask rim = canvas.Blur(egg.Subtract(lifted), 1.4f * unit).Intersect(egg);
    canvas.Fill(rim, base.Lighter(0.55f), 0.55f);

    // The pivot repeats the ellipse's own centre, so the gloss tilts in place; change both
    // together.
    const Path gloss = Path::Ellipse({c.x - 0.36f * a, c.y - 0.5f * b}, {0.3f * a, 0.19f * b})
                           .Rotated(-0.55f, {c.x - 0.36f * a, c.y - 0.5f * b});
    canvas.Fill(canvas.Blur(canvas.Shape(gloss), 0.8f * unit).Intersect(egg),
                Paint::Radial({c.x - 0.4f * a, c.y - 0.55f * b}, {0.36f * a, 0.3f * b},
                              {{0.0f, Palette::WHITE.WithAlpha(0.95f)},
                               {1.0f, Palette::WHITE.WithAlpha(0.15f)}}));
    canvas.Fill(Path::Circle({c.x - 0.05f * a, c.y - 0.7f * b}, 0.06f * a), Palette::WHITE, 0.8f);
    // The outline goes last, over the edges of all the layers beneath.
    canvas.Stroke(shape, 1.5f * unit, base.Darker(0.6f), 0.85f);
}

// Collects the marks of one colour in a single path, with offsets in egg units from the centre,
// and fills them at the end. Shapes may run past the shell, because the fill is cut to the egg
// mask.
void EggPainter::Marks(Canvas& canvas, const Mask& egg, int colour, Vec2 c, float u) {
    const Rgba ink = MarkColour(colour);
    Path marks;
    switch (colour) {
        case 0:  // spots
            marks.Add(Path::Circle({c.x + 9 * u, c.y - 14 * u}, 5.5f * u))
                .Add(Path::Circle({c.x - 12 * u, c.y + 2 * u}, 4.5f * u))
                .Add(Path::Circle({c.x + 13 * u, c.y + 10 * u}, 6.5f * u))
                .Add(Path::Circle({c.x - 2 * u, c.y + 21 * u}, 4 * u))
                .Add(Path::Circle({c.x - 7 * u, c.y - 22 * u}, 3 * u))
                .Add(Path::Circle({c.x + 1 * u, c.y - 1 * u}, 2.6f * u))
                .Add(Path::Circle({c.x - 20 * u, c.y + 16 * u}, 3 * u));
            break;
        case 1:  // stripes, bent with the shell
            for (int i = -1; i <= 1; ++i) {
                const float y = c.y + float(i) * 17 * u;
                Path band;
                // The ends lie at 40 units, beyond the shell's 31, so that their caps are cut off.
                // The curve passes through y + 3.5 units in the middle, against y - 2 at the ends.
                band.MoveTo({c.x - 40 * u, y - 2 * u})
                    .QuadTo({c.x, y + 9 * u}, {c.x + 40 * u, y - 2 * u});
                marks.Add(band.Outline(6.5f * u));
            }
            break;
        case 2:  // zigzags
            for (int i = 0; i < 2; ++i) {
                std::vector<Vec2> zig;
                const float y = c.y - 8 * u + float(i) * 20 * u;
                // Nine points, 9 units apart, run from -36 to 36 and alternate 5 units above and
                // below the line.
                for (int k = 0; k <= 8; ++k) {
                    zig.push_back(
                        {c.x - 36 * u + float(k) * 9 * u, y + (k % 2 == 0 ? -5.0f : 5.0f) * u});
                }
                marks.Add(Path::Polyline(zig).Outline(4.5f * u));
            }
            break;
        case 3:  // stars
            // The inner radius stays close to 0.44 of the outer, so stars of different sizes keep
            // one shape.
            marks.Add(Path::Star({c.x + 7 * u, c.y - 12 * u}, 5, 9 * u, 4 * u, 0.2f))
                .Add(Path::Star({c.x - 12 * u, c.y + 8 * u}, 5, 7.5f * u, 3.3f * u, -0.3f))
                .Add(Path::Star({c.x + 11 * u, c.y + 17 * u}, 5, 6 * u, 2.7f * u, 0.5f))
                .Add(Path::Star({c.x - 8 * u, c.y - 25 * u}, 5, 4.5f * u, 2 * u, 0.1f));
            break;
        case 4: {  // rings
            const struct {
                float x, y, r;
            } rings[] = {{8, -10, 9}, {-11, 12, 7.5f}, {14, 19, 5}, {-13, -17, 4.5f}};
            for (const auto& ring : rings) {
                marks.Add(Path::Circle({c.x + ring.x * u, c.y + ring.y * u}, ring.r * u)
                              .Outline(3.6f * u));
            }
            break;
        }
        // Takes colour 5, and would take other values too, but the palette lookups still need a
        // valid index.
        default:  // diamonds, in a band round the middle and a few loose ones
            for (int k = -2; k <= 2; ++k) {
                // The square bends the band: the outermost diamonds sit 4 * 0.8 = 3.2 units lower
                // than the middle one.
                const Vec2 d{c.x + float(k) * 14 * u, c.y + 4 * u + float(k * k) * 0.8f * u};
                marks.Add(Path::Polygon({{d.x, d.y - 7 * u},
                                         {d.x + 5 * u, d.y},
                                         {d.x, d.y + 7 * u},
                                         {d.x - 5 * u, d.y}}));
            }
            for (const Vec2 d : {Vec2{c.x - 6 * u, c.y - 18 * u}, Vec2{c.x + 9 * u, c.y - 22 * u},
                                 Vec2{c.x + 2 * u, c.y + 22 * u}}) {
                marks.Add(Path::Polygon({{d.x, d.y - 4.5f * u},
                                         {d.x + 3.2f * u, d.y},
                                         {d.x, d.y + 4.5f * u},
                                         {d.x - 3.2f * u, d.y}}));
            }
            break;
    }
    // One fill for the whole set, because the ink is translucent and separate fills would double
    // up where marks overlap.
    canvas.Fill(canvas.Shape(marks).Intersect(egg), ink);
}

void EggPainter::GlowEgg(Canvas& canvas, int colour) {
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    // Measured from the field egg's size and not from this canvas, which has to be larger to show
    // the halo.
    const float a = WIDTH / 2 - MARGIN, b = HEIGHT / 2 - MARGIN;
    const Mask halo = canvas.Shape(Shape(c, a + 3, b + 3));
    // The wide, coloured glow goes under the narrower white one, and the egg then covers the
    // middle of both.
    canvas.Fill(canvas.Blur(halo, 4.5f), Palette::SUN, 0.95f);
    canvas.Fill(canvas.Blur(halo, 1.5f), Palette::WHITE, 0.7f);
    Egg(canvas, colour, c, a, b);
}

void EggPainter::Piece(Canvas& canvas, int colour, int shape) {
    const Rgba base = Palette::EGG[colour];
    // Corner points on a 30 x 30 grid, built on the first call and shared by later ones.
    static const std::vector<Vec2> SHARDS[3] = {
        {{4, 9}, {13, 3}, {17, 8}, {23, 4}, {27, 13}, {21, 18}, {24, 25}, {12, 27}, {6, 20}},
        {{3, 14}, {9, 5}, {19, 3}, {16, 10}, {27, 9}, {25, 20}, {17, 27}, {13, 21}, {6, 24}},
        {{6, 4}, {15, 6}, {24, 3}, {27, 15}, {20, 17}, {24, 26}, {9, 27}, {11, 19}, {3, 17}}};
    const float s = canvas.Width() / 30.0f;
    // Shape numbers wrap round, so 4 picks the second shard; a negative number would index before
    // the table.
    const Path shard = Path::Polygon(SHARDS[shape % 3]).Scaled(s, s, {0, 0});
    const Mask mask = canvas.Shape(shard);
    canvas.Shadow(mask, {0, 1}, 0.8f, Palette::SHADOW);
    canvas.Fill(mask, Paint::Linear(
                          {4 * s, 4 * s}, {26 * s, 26 * s},
                          {{0.0f, base.Lighter(0.45f)}, {0.5f, base}, {1.0f, base.Darker(0.35f)}}));
    // The pale inside of the shell shows along the upper broken edge.
    const Mask inner = mask.Subtract(canvas.Shift(mask, {1.6f * s, 1.6f * s}));
    canvas.Fill(inner, Palette::CREAM, 0.9f);
    canvas.Stroke(shard, 1.0f * s, base.Darker(0.6f), 0.8f);
}

void EggPainter::BurstCore(Canvas& canvas) {
    const Vec2 c{canvas.Width() / 2, canvas.Height() / 2};
    const float r = canvas.Width() / 2;
    // Egg white as a splat: a lobed outline plus flung droplets.
    Path splat;
    // Eight steps a lobe make 72 segments of 5 degrees. The loop runs to 72 inclusive, so the last
    // point falls on the first before the path is closed.
    const int lobes = 9;
    for (int i = 0; i <= lobes * 8; ++i) {
        const float angle = 2 * PI * float(i) / float(lobes * 8);
        const float wave = 0.5f + 0.5f * std::cos(angle * lobes);
        // wave is 1 at a lobe's tip and 0 between lobes, and squaring it makes the lobes slimmer.
        // The slow sine makes them uneven; the radius stays between 0.53 and 0.79 of r.
        const float rr = r * (0.56f + 0.2f * wave * wave + 0.03f * std::sin(angle * 3));
        const Vec2 p{c.x + rr * std::cos(angle), c.y + rr * std::sin(angle)};
        if (i == 0) {
            splat.MoveTo(p);
        } else {
            splat.LineTo(p);
        }
    }
    splat.Close();
    for (int i = 0; i < lobes; ++i) {
        // The half step puts each droplet in a gap between two lobes. Distances cycle through
        // 0.82, 0.90 and 0.98 of r and sizes alternate between 0.05 and 0.07, which breaks up the
        // ring.
        const float angle = 2 * PI * (float(i) + 0.5f) / float(lobes);
        const float d = r * (0.82f + 0.08f * float(i % 3));
        splat.Add(Path::Circle({c.x + d * std::cos(angle), c.y + d * std::sin(angle)},
                               r * (0.05f + 0.02f * float(i % 2))));
    }
    const Mask white = canvas.Shape(splat);
    canvas.Fill(canvas.Blur(white, 2.5f), Palette::SUN, 0.6f);
    // The lobes end before the 0.8 stop, so they run from white towards cream, and only droplets
    // get any of the last colour.
    canvas.Fill(
        white,
        Paint::Radial(c, {r, r},
                      {{0.0f, Palette::WHITE}, {0.8f, Palette::CREAM}, {1.0f, Palette::SAND}}));
    const Path yolk = Path::Circle({c.x, c.y + 1}, r * 0.3f);
    canvas.Shadow(yolk, {0, 1.5f}, 1.5f, Palette::SHADOW);
    canvas.Fill(yolk, Paint::Radial({c.x - r * 0.1f, c.y - r * 0.1f}, {r * 0.38f, r * 0.38f},
                                    {{0.0f, Palette::LAVA_HOT.Lighter(0.3f)},
                                     {0.6f, Palette::GOLD},
                                     {1.0f, Palette::LAVA}}));
    canvas.Fill(Path::Ellipse({c.x - r * 0.1f, c.y - r * 0.13f}, {r * 0.11f, r * 0.07f}),
                Palette::WHITE, 0.8f);
}

void EggPainter::Bomb(Canvas& canvas) {
    const float w = canvas.Width(), h = canvas.Height();
    // The ball sits left of and below the middle to leave the upper right for the fuse, whose
    // spark lands at 0.46w + 1.1 * 0.4w = 0.9w.
    const Vec2 c{w * 0.46f, h * 0.58f};
    const float r = w * 0.4f;
    const Path body = Path::Circle(c, r);
    canvas.Shadow(body, {0, 1.5f}, 1.5f, Palette::SHADOW);
    canvas.Fill(body, Paint::Radial({c.x - r * 0.35f, c.y - r * 0.4f}, {r * 1.7f, r * 1.7f},
                                    {{0.0f, Rgba::Hex(0x6B6F8A)},
                                     {0.35f, Rgba::Hex(0x2E3145)},
                                     {1.0f, Rgba::Hex(0x0E0F18)}}));
    canvas.Fill(Path::Ellipse({c.x - r * 0.38f, c.y - r * 0.42f}, {r * 0.26f, r * 0.16f})
                    .Rotated(-0.7f, {c.x - r * 0.38f, c.y - r * 0.42f}),
                Palette::WHITE, 0.55f);
    // The metal cap and the fuse, leaning up and to the right.
    const Vec2 capCentre{c.x + r * 0.55f, c.y - r * 0.72f};
    // Built round the origin, turned there and only then moved. Turning about the origin after the
    // move would swing the cap away from the ball.
    const Path cap = Path::RoundRect(-r * 0.22f, -r * 0.2f, r * 0.44f, r * 0.4f, r * 0.08f)
                         .Rotated(0.65f, {0, 0})
                         .Translated(capCentre.x, capCentre.y);
    canvas.Fill(
        cap, Paint::Linear({capCentre.x - r * 0.2f, capCentre.y - r * 0.2f},
                           {capCentre.x + r * 0.2f, capCentre.y + r * 0.2f},
                           {{0.0f, Palette::SILVER.Lighter(0.4f)}, {1.0f, Palette::STONE_DARK}}));
    Path fuse;
    fuse.MoveTo({capCentre.x + r * 0.12f, capCentre.y - r * 0.12f})
        .QuadTo({capCentre.x + r * 0.3f, capCentre.y - r * 0.6f},
                {capCentre.x + r * 0.55f, capCentre.y - r * 0.45f});
    canvas.Stroke(fuse, r * 0.12f, Palette::WOOD);
    // The same offsets as the end of the fuse above; they have to change together.
    const Vec2 spark{capCentre.x + r * 0.55f, capCentre.y - r * 0.45f};
    // Glow, star and white core are stacked from back to front, the core being the smallest.
    canvas.Fill(canvas.Blur(canvas.Shape(Path::Circle(spark, r * 0.25f)), r * 0.1f), Palette::LAVA,
                0.8f);
    canvas.Fill(Path::Star(spark, 8, r * 0.3f, r * 0.11f), Palette::LAVA_HOT);
    canvas.Fill(Path::Circle(spark, r * 0.08f), Palette::WHITE);
}

}  // namespace art
