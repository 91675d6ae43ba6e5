/*
 * Turns an icon's name into a mask and paints it as a white glyph. Paint passes the name to Glyph,
 * which builds a path on the 64-unit grid and lets Grid scale it to the canvas. Icons with parts
 * cut out return early: they are scaled first and then cut as masks, since the paths here are just
 * added to one another. The names in Names and the branches in Glyph have to be kept in step by
 * hand.
 */
#include "app/art/IconPainter.h"

#include <cmath>

#include "app/art/Shading.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180;

Path Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees) {
    Path p;
    p.ArcTo(centre, {radius, radius}, fromDegrees * DEG, toDegrees * DEG);
    return p;
}

// A solid arrowhead at tip pointing along the given angle.
Path Head(Vec2 tip, float angleDegrees, float size) {
    // d points along the arrow and n across it. The base is 1.5 times size wide, 0.75 to each
    // side.
    const float a = angleDegrees * DEG;
    const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    const Vec2 base = tip - d * size;
    return Path::Polygon({tip, base + n * (size * 0.75f), base - n * (size * 0.75f)});
}

// A circular arrow: an open ring with a head where the sweep ends (clockwise when to > from).
Path CircularArrow(Vec2 centre, float radius, float from, float to, float weight) {
    Path p = Arc(centre, radius, from, to).Outline(weight);
    const float end = to * DEG;
    const Vec2 tip{centre.x + radius * std::cos(end), centre.y + radius * std::sin(end)};
    // The head follows the tangent, a quarter turn from the radius, on the side the sweep is
    // heading: a sweep from 290 to 20 ends at 20 - 90 = -70 degrees.
    const float along = to + (to > from ? 90.0f : -90.0f);
    // The tip goes 1.1 weights past the end of the ring and the head is 2.2 weights long, so it
    // sits evenly over the end.
    return p.Add(Head(tip + Vec2{std::cos(along * DEG), std::sin(along * DEG)} * (weight * 1.1f),
                      along, weight * 2.2f));
}

Path Speaker() {
    // The cone starts at 16, inside the box that reaches 20, so no seam shows.
    return Path::RoundRect(8, 24, 12, 16, 2)
        .Add(Path::Polygon({{16, 24}, {30, 12}, {30, 52}, {16, 40}}));
}

// A polygon with its corners rounded by a stroke along its edge.
Path Rounded(const Path& polygon, float radius) {
    // The shape grows by radius on every side: the left edge of "play" is given at 22 and painted
    // from 16.
    return polygon.Outline(2 * radius).Add(polygon);
}

Path Note(Vec2 head) {
    return Path::Ellipse(head, {6.5f, 5})
        .Rotated(-0.45f, head)
        .Add(Path::RoundRect(head.x + 2.5f, head.y - 30, 4.5f, 30, 1.5f));
}

}  // namespace

const std::vector<std::string_view>& IconPainter::Names() {
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference.
    static const std::vector<std::string_view> names = {
        "play",     "pause",     "home",  "replay", "restart",    "sound_on", "sound_off",
        "music_on", "music_off", "rate",  "share",  "rank",       "close",    "edit",
        "retry",    "gift",      "video", "back",   "no_internet"};
    return names;
}

void IconPainter::Paint(Canvas& canvas, std::string_view name) {
    Shading::WhiteGlyph(canvas, Glyph(canvas, name));
}

// Icons are drawn on the 64-unit grid; this scales a grid path to the canvas.
Mask IconPainter::Grid(const Canvas& canvas, const Path& path) {
    // One factor, taken from the width, serves both axes, so icons keep their proportions and fill
    // a square canvas: at 128 wide, (32, 32) lands on (64, 64).
    const float k = canvas.Width() / SIZE;
    return canvas.Shape(path.Scaled(k, k, {0, 0}));
}

// Cuts a clear gap along a diagonal, then lays the slash itself over it.
Mask IconPainter::Slashed(const Canvas& canvas, const Mask& glyph) {
    const Path line = Path::Polyline({{10, 10}, {54, 54}});
    // The cut must come first, or it would remove the slash too. 12 wide against 5.5 leaves 3.25
    // units clear on each side.
    return glyph.Subtract(Grid(canvas, line.Outline(12))).Union(Grid(canvas, line.Outline(5.5f)));
}

Mask IconPainter::Glyph(const Canvas& canvas, std::string_view name) {
    Path p;
    if (name == "play") {
        p = Rounded(Path::Polygon({{22, 13}, {50, 32}, {22, 51}}), 6);
    } else if (name == "pause") {
        p = Path::RoundRect(15, 12, 12, 40, 3).Add(Path::RoundRect(37, 12, 12, 40, 3));
    } else if (name == "home") {
        const Path house = Rounded(
            Path::Polygon({{32, 8}, {58, 30}, {51, 30}, {51, 55}, {13, 55}, {13, 30}, {6, 30}}), 3);
        // The door ends at 56 and the rounded wall at 58, so a 2-unit sill stays below it.
        return Grid(canvas, house).Subtract(Grid(canvas, Path::RoundRect(26, 37, 12, 19, 2)));
    } else if (name == "replay") {
        p = CircularArrow({32, 32}, 20, -60, 230, 6.5f)
                .Add(Path::Polygon({{27, 23}, {41, 32}, {27, 41}}));
    } else if (name == "restart") {
        p = CircularArrow({32, 33}, 19, 290, 20, 7);
    } else if (name == "retry") {
        p = CircularArrow({32, 32}, 19, 200, 330, 6).Add(CircularArrow({32, 32}, 19, 20, 150, 6));
    } else if (name == "sound_on") {
        p = Speaker()
                .Add(Arc({30, 32}, 10, -50, 50).Outline(5))
                .Add(Arc({30, 32}, 20, -50, 50).Outline(5));
    } else if (name == "sound_off") {
        p = Speaker()
                .Add(Path::Polyline({{38, 22}, {56, 42}}).Outline(6))
                .Add(Path::Polyline({{56, 22}, {38, 42}}).Outline(6));
    } else if (name == "music_on" || name == "music_off") {
        // The beam starts at the first stem's top left corner, 19 + 2.5 and 47 - 30; moving a note
        // head means moving the beam.
        p = Note({19, 47})
                .Add(Note({43, 42}))
                .Add(Path::Polygon({{21.5f, 17}, {47.5f, 10}, {47.5f, 19}, {21.5f, 26}}));
        if (name == "music_off") {
            return Slashed(canvas, Grid(canvas, p));
        }
    } else if (name == "rate") {
        p = Rounded(Path::Star({32, 34}, 5, 27, 12), 4);
    } else if (name == "share") {
        const Vec2 a{46, 15}, b{18, 32}, c{46, 49};
        p = Path::Polyline({a, b, c})
                .Outline(5)
                .Add(Path::Circle(a, 8.5f))
                .Add(Path::Circle(b, 8.5f))
                .Add(Path::Circle(c, 8.5f));
    } else if (name == "rank") {  // a trophy
        p.MoveTo({16, 10})
            .LineTo({48, 10})
            .LineTo({48, 20})
            .CubicTo({48, 34}, {40, 40}, {32, 40})
            .CubicTo({24, 40}, {16, 34}, {16, 20})
            .Close();
        p.Add(Arc({16, 21}, 8, 90, 270).Outline(4.5f)).Add(Arc({48, 21}, 8, -90, 90).Outline(4.5f));
        p.Add(Path::RoundRect(28, 38, 8, 10, 1)).Add(Path::RoundRect(18, 47, 28, 9, 3));
    } else if (name == "close") {
        p = Path::Polyline({{17, 17}, {47, 47}})
                .Outline(10)
                .Add(Path::Polyline({{47, 17}, {17, 47}}).Outline(10));
    } else if (name ==
               "edit") {  // a pencil, point down-left, with the ferrule and tip lines cut out
        const Mask pencil = Grid(
            canvas, Rounded(Path::Polygon({{10, 54}, {14, 40}, {42, 12}, {52, 22}, {24, 50}}), 3));
        return pencil.Subtract(Grid(canvas, Path::Polyline({{36, 16}, {48, 28}}).Outline(3)))
            .Subtract(Grid(canvas, Path::Polyline({{16, 42}, {22, 48}}).Outline(2.5f)));
    } else if (name == "gift") {  // a box and bow, the ribbon left as a gap
        p = Path::RoundRect(11, 28, 42, 28, 3).Add(Path::RoundRect(8, 20, 48, 10, 3));
        p.Add(Path::Ellipse({24, 14}, {9, 6}).Rotated(0.45f, {24, 14}).Outline(4.5f));
        p.Add(Path::Ellipse({40, 14}, {9, 6}).Rotated(-0.45f, {40, 14}).Outline(4.5f));
        return Grid(canvas, p).Subtract(Grid(canvas, Path::RoundRect(29, 20, 6, 36, 0)));
    } else if (name == "video") {
        p = Path::RoundRect(6, 19, 36, 26, 5)
                .Add(Rounded(Path::Polygon({{40, 32}, {58, 20}, {58, 44}}), 3));
    } else if (name == "back") {
        p = Path::Polyline({{52, 32}, {20, 32}})
                .Outline(9)
                .Add(Path::Polyline({{32, 16}, {16, 32}, {32, 48}}).Outline(9));
    } else if (name == "no_internet") {
        // Three arcs about one centre, 84 degrees wide around straight up at 270. Radii 34, 23 and
        // 12 with strokes of 5.5 leave gaps of 5.5.
        p = Arc({32, 48}, 34, 228, 312)
                .Outline(5.5f)
                .Add(Arc({32, 48}, 23, 228, 312).Outline(5.5f));
        p.Add(Arc({32, 48}, 12, 228, 312).Outline(5.5f)).Add(Path::Circle({32, 49}, 4.5f));
        return Slashed(canvas, Grid(canvas, p));
    }
    // A name without a branch arrives here with an empty path.
    return Grid(canvas, p);
}

}  // namespace art
