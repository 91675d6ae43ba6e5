#pragma once

#include <vector>

#include "app/art/Mask.h"
#include "engine/Vec2.h"

namespace art {

// Exact-area coverage of polygons: each edge adds its signed area to an accumulation row, and a
// running sum along the row turns that into coverage. Every contour counts as filled, whatever its
// winding, so overlapping contours form a union.
class Rasterizer {
  public:
    using Contour = std::vector<engine::Vec2>;

    // Contours in pixel coordinates, clipped to the clip rectangle [0, width) x [0, height).
    Mask Fill(const std::vector<Contour>& contours, int clipWidth, int clipHeight);

  private:
    void Reset(int x, int y, int width, int height);
    void Edge(engine::Vec2 a, engine::Vec2 b, float sign);
    void Line(engine::Vec2 a, engine::Vec2 b, float sign);
    void Span(float* row, float xa, float xb, float cover);
    Mask Resolve() const;

    int x_ = 0, y_ = 0, width_ = 0, height_ = 0, stride_ = 0;
    std::vector<float> cells_;  // kept between fills, so large shapes do not allocate afresh
};

}  // namespace art
