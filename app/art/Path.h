#pragma once

#include <functional>
#include <vector>

#include "engine/Vec2.h"

namespace art {

// Outlines in design units, curves already flattened finely enough for any scale the game paints
// at. Filling treats every contour as part of one union, whatever its winding: holes are cut with
// masks instead, which keeps the painters free of orientation bookkeeping.
class Path {
  public:
    using Point = engine::Vec2;
    struct Contour {
        std::vector<Point> points;
        bool closed = false;
    };

    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    Path& QuadTo(Point control, Point to);
    Path& CubicTo(Point control1, Point control2, Point to);
    // Elliptical arc about centre, angles in radians; y grows downwards, so a growing angle turns
    // clockwise on screen. Starts a contour when none is open.
    Path& ArcTo(Point centre, Point radius, float from, float to);
    Path& Close();
    Path& Add(const Path& other);

    static Path Circle(Point centre, float radius);
    static Path Ellipse(Point centre, Point radius);
    static Path RoundRect(float x, float y, float width, float height, float radius);
    static Path Polygon(const std::vector<Point>& points);
    static Path Star(Point centre, int tips, float outer, float inner, float rotation = 0);
    static Path Polyline(const std::vector<Point>& points);  // open, for strokes

    Path Mapped(const std::function<Point(Point)>& map) const;
    Path Translated(float dx, float dy) const;
    Path Rotated(float radians, Point pivot) const;
    Path Scaled(float sx, float sy, Point pivot) const;
    // Closed polygons covering a stroke of the given width with round joins and caps.
    Path Outline(float width) const;

    const std::vector<Contour>& Contours() const { return contours_; }

  private:
    Contour& Open();
    Point Last() const;

    std::vector<Contour> contours_;
};

}  // namespace art
