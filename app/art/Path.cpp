/*
 * Builds outlines as lists of points and derives moved, turned or stroked copies from them. The
 * drawing calls append to the last open contour, and curves become short chords as they are added,
 * their number chosen from TOLERANCE. The ready-made shapes are put together from arcs or point
 * lists. Transforms and strokes work on the flattened points and return a new Path, so the source
 * stays as it was.
 */
#include "app/art/Path.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Largest distance in units a flattened curve may stray from the true one: a twentieth of a pixel
// at the 2 pixels a unit of the desktop, so edges stay smooth when painted larger.
constexpr float TOLERANCE = 0.025f;
constexpr float PI = 3.14159265358979f;

// A chord over an angle s strays radius * (1 - cos(s / 2)) from its arc, and solving that for
// TOLERANCE gives the step. Radius 100 gives a step of about 0.0447, so a full circle takes 141
// segments. The early return also keeps a zero radius out of the division.
int ArcSegments(float radius, float sweep) {
    if (radius <= TOLERANCE) {
        return 1;
    }
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - TOLERANCE / radius));
    return std::clamp(int(std::ceil(std::fabs(sweep) / step)), 2, 2048);
}

// A quadratic cut into n equal steps strays at most bend / (4 * n * n) from its chords. A bend of
// 30 gives sqrt(300) = 17.3, so 18 steps.
int CurveSegments(float bend) {
    return std::clamp(int(std::ceil(std::sqrt(bend / (4 * TOLERANCE)))), 1, 256);
}

float Cross(Path::Point a, Path::Point b) {
    return a.x * b.y - a.y * b.x;
}

Path::Point Normal(Path::Point from, Path::Point to, float halfWidth) {
    const Path::Point d = to - from;
    const float length = d.Length();
    // Coincident points have no direction; a zero offset makes the stroke piece between them
    // collapse to nothing instead of dividing by zero.
    if (length <= 0) {
        return {0, 0};
    }
    return {-d.y / length * halfWidth, d.x / length * halfWidth};
}

}  // namespace

// The reference points into contours_, so it holds only until another contour is added.
Path::Contour& Path::Open() {
    if (contours_.empty() || contours_.back().closed) {
        contours_.emplace_back();
    }
    return contours_.back();
}

Path::Point Path::Last() const {
    if (contours_.empty() || contours_.back().points.empty()) {
        return {0, 0};
    }
    return contours_.back().points.back();
}

Path& Path::MoveTo(Point p) {
    contours_.push_back({{p}, false});
    return *this;
}

Path& Path::LineTo(Point p) {
    Open().points.push_back(p);
    return *this;
}

Path& Path::QuadTo(Point control, Point to) {
    // Read before Open(), which may add an empty contour and make Last() answer the origin.
    const Point from = Last();
    const Point bend = from - control * 2 + to;
    const int n = CurveSegments(bend.Length());
    Contour& contour = Open();
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / n, u = 1 - t;
        contour.points.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
    }
    return *this;
}

Path& Path::CubicTo(Point control1, Point control2, Point to) {
    const Point from = Last();
    const float bend = std::max((from - control1 * 2 + control2).Length(),
                                (control1 - control2 * 2 + to).Length());
    const int n = CurveSegments(bend * 1.5f);
    Contour& contour = Open();
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / n, u = 1 - t;
        contour.points.push_back(from * (u * u * u) + control1 * (3 * u * u * t) +
                                 control2 * (3 * u * t * t) + to * (t * t * t));
    }
    return *this;
}

Path& Path::ArcTo(Point centre, Point radius, float from, float to) {
    const int n = ArcSegments(std::max(radius.x, radius.y), to - from);
    // Chords cut inside the curve; pushing the points out a little gives the polygon the area of
    // the true arc, so fills cover exactly what they should.
    const float step = std::fabs(to - from) / float(n);
    // A slice of the polygon has area R * R * sin(step) / 2 and one of the true arc r * r * step /
    // 2, hence the square root. Tiny steps skip it, as a zero sweep would divide 0 by 0.
    const float out = step > 1e-4f ? std::sqrt(step / std::sin(step)) : 1.0f;
    Contour& contour = Open();
    for (int i = 0; i <= n; ++i) {
        const float angle = from + (to - from) * float(i) / n;
        // Both ends stay on the true curve, so that an arc meets its neighbouring lines exactly.
        const float grow = i == 0 || i == n ? 1.0f : out;
        contour.points.push_back({centre.x + radius.x * grow * std::cos(angle),
                                  centre.y + radius.y * grow * std::sin(angle)});
    }
    return *this;
}

Path& Path::Close() {
    if (!contours_.empty()) {
        contours_.back().closed = true;
    }
    return *this;
}

Path& Path::Add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::Circle(Point centre, float radius) {
    return Ellipse(centre, {radius, radius});
}

Path Path::Ellipse(Point centre, Point radius) {
    Path path;
    path.ArcTo(centre, radius, 0, 2 * PI);
    path.contours_.back().points.pop_back();  // the closing point repeats the first
    return path.Close();
}

Path Path::RoundRect(float x, float y, float width, float height, float radius) {
    // The radius stops at half the shorter side: 100 by 40 with radius 30 gets 20, and the short
    // ends become half circles. Width and height must not be negative, or the clamp limits would
    // be reversed.
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    Path path;
    const Point rr{r, r};
    // The arcs go clockwise on screen from the top right corner and share one contour, so the jump
    // from each to the next draws a straight side.
    path.ArcTo({x + width - r, y + r}, rr, -PI / 2, 0);
    path.ArcTo({x + width - r, y + height - r}, rr, 0, PI / 2);
    path.ArcTo({x + r, y + height - r}, rr, PI / 2, PI);
    path.ArcTo({x + r, y + r}, rr, PI, 1.5f * PI);
    return path.Close();
}

Path Path::Polygon(const std::vector<Point>& points) {
    Path path;
    path.contours_.push_back({points, true});
    return path;
}

Path Path::Star(Point centre, int tips, float outer, float inner, float rotation) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Subtracting a quarter turn puts the first tip straight up, as y grows downwards. Five
        // tips give ten vertices, 36 degrees apart.
        const float angle = rotation - PI / 2 + PI * float(i) / tips;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(points);
}

Path Path::Polyline(const std::vector<Point>& points) {
    Path path;
    path.contours_.push_back({points, false});
    return path;
}

// Curves are not flattened again, so enlarging a path enlarges the error of its chords too.
Path Path::Mapped(const std::function<Point(Point)>& map) const {
    Path path = *this;
    for (Contour& contour : path.contours_) {
        for (Point& p : contour.points) {
            p = map(p);
        }
    }
    return path;
}

Path Path::Translated(float dx, float dy) const {
    return Mapped([=](Point p) { return Point{p.x + dx, p.y + dy}; });
}

Path Path::Rotated(float radians, Point pivot) const {
    const float c = std::cos(radians), s = std::sin(radians);
    return Mapped([=](Point p) {
        const Point d = p - pivot;
        return Point{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    });
}

Path Path::Scaled(float sx, float sy, Point pivot) const {
    return Mapped([=](Point p) {
        return Point{pivot.x + (p.x - pivot.x) * sx, pivot.y + (p.y - pivot.y) * sy};
    });
}

// The stroke is a heap of overlapping closed pieces, one quad per segment plus the joins. It
// relies on filling treating contours as a union.
Path Path::Outline(float width) const {
    const float half = width / 2;
    Path out;
    for (const Contour& contour : contours_) {
        const std::vector<Point>& p = contour.points;
        const std::size_t n = p.size();
        if (n == 0) {
            continue;
        }
        // A closed contour has one more segment, from its last point back to the first.
        const std::size_t segments = contour.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a = p[i], b = p[(i + 1) % n];
            const Point normal = Normal(a, b, half);
            out.contours_.push_back({{a + normal, b + normal, b - normal, a - normal}, true});
        }
        // Joins: a wedge closes a gentle bend, a disc a sharp one or an end.
        for (std::size_t i = 0; i < n; ++i) {
            const bool end = !contour.closed && (i == 0 || i == n - 1);
            if (end || n < 3) {
                out.Add(Circle(p[i], half));
                continue;
            }
            const Point prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
            const Point d1 = here - prev, d2 = next - here;
            const float turn = std::atan2(Cross(d1, d2), d1.x * d2.x + d1.y * d2.y);
            // The limit is about 20 degrees; below it the gap on the outer side is thin enough for
            // a flat triangle.
            if (std::fabs(turn) > 0.35f) {
                out.Add(Circle(here, half));
            } else {
                // Which side is the outer one depends on the sign of the turn, so a wedge goes on
                // both.
                const Point n1 = Normal(prev, here, half), n2 = Normal(here, next, half);
                out.contours_.push_back({{here, here + n1, here + n2}, true});
                out.contours_.push_back({{here, here - n1, here - n2}, true});
            }
        }
    }
    return out;
}

}  // namespace art
