/*
 * Builds characters as centre lines in a box one unit tall and sets them in a row about a point.
 * Text runs through the string twice, first adding up Advance for the width, then mapping each
 * Character path into place; the caller still has to stroke the result.
 */
#include "app/art/Glyphs.h"

namespace art {

using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180;
constexpr float SPACING = 0.14f;

Path Arc(Vec2 centre, Vec2 radius, float fromDegrees, float toDegrees) {
    Path p;
    p.ArcTo(centre, radius, fromDegrees * DEG, toDegrees * DEG);
    return p;
}

}  // namespace

float Glyphs::Advance(char c) {
    switch (c) {
        case '1':
            return 0.42f;
        case 'x':
            return 0.5f;
        default:
            return 0.62f;
    }
}

Path Glyphs::Character(char c) {
    switch (c) {
        case '0':
            return Path::Ellipse({0.31f, 0.5f}, {0.25f, 0.44f});
        case '1':
            return Path::Polyline({{0.06f, 0.24f}, {0.27f, 0.06f}, {0.27f, 0.94f}});
        case '2': {
            Path p = Arc({0.31f, 0.3f}, {0.24f, 0.24f}, 195, 380);
            return p.LineTo({0.07f, 0.94f}).LineTo({0.57f, 0.94f});
        }
        case '3':
            return Arc({0.3f, 0.28f}, {0.22f, 0.22f}, 200, 450)
                .Add(Arc({0.3f, 0.71f}, {0.25f, 0.23f}, -90, 160));
        case '4':
            return Path::Polyline({{0.46f, 0.94f}, {0.46f, 0.06f}, {0.04f, 0.66f}, {0.6f, 0.66f}});
        case '5': {
            Path p = Path::Polyline({{0.55f, 0.06f}, {0.13f, 0.06f}, {0.1f, 0.46f}});
            return p.Add(Arc({0.31f, 0.65f}, {0.26f, 0.29f}, -125, 150));
        }
        case 'x':
            return Path::Polyline({{0.06f, 0.42f}, {0.44f, 0.94f}})
                .Add(Path::Polyline({{0.44f, 0.42f}, {0.06f, 0.94f}}));
        // An unlisted character draws nothing but still takes the default advance, so it leaves a
        // blank.
        default:
            return {};
    }
}

Path Glyphs::Text(std::string_view text, Vec2 centre, float height) {
    float width = 0;
    for (const char c : text) {
        width += Advance(c) + SPACING;
    }
    // The last character has no gap after it; keeping one would push the text left by half a gap.
    // "10" comes to 0.42 + 0.14 + 0.62 = 1.18, so x starts at -0.59.
    width -= SPACING;
    Path out;
    float x = -width / 2;
    for (const char c : text) {
        out.Add(Character(c).Mapped([&](Vec2 p) {
            return Vec2{centre.x + (x + p.x) * height, centre.y + (p.y - 0.5f) * height};
        }));
        x += Advance(c) + SPACING;
    }
    return out;
}

}  // namespace art
