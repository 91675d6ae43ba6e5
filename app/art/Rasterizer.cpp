/*
 * Turns polygons in pixel coordinates into a mask of coverage values from 0 to 1. Fill finds the
 * clipped bounding box, has Reset clear the cells for it, and sends each edge through Edge, Line
 * and Span, which cut it at the side borders, then into rows, then into cells. The cells hold
 * differences between neighbouring pixels until Resolve sums them, so Reset must come before the
 * first edge and Resolve after the last.
 */
#include "app/art/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Vec2;

void Rasterizer::Reset(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // An edge lying on the right border has i0 equal to the width, and Span also writes the cell
    // after it, so a row needs two spare cells.
    stride_ = width + 2;
    cells_.assign(std::size_t(stride_) * height, 0.0f);
}

Mask Rasterizer::Fill(const std::vector<Contour>& contours, int clipWidth, int clipHeight) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Contour& contour : contours) {
        for (Vec2 p : contour) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    const int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
    const int x1 = std::min(clipWidth, int(std::ceil(maxX))),
              y1 = std::min(clipHeight, int(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    Reset(x0, y0, x1 - x0, y1 - y0);
    for (const Contour& contour : contours) {
        const std::size_t n = contour.size();
        if (n < 3) {
            continue;
        }
        double area = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = contour[i], b = contour[(i + 1) % n];
            area += double(a.x) * b.y - double(b.x) * a.y;
        }
        // Contours wound either way must add up with the same sign. Otherwise two overlapping ones
        // could cancel, 1 - 1 = 0, and leave a hole; now they reach 2 and Resolve limits that to
        // 1.
        const float sign = area < 0 ? -1.0f : 1.0f;
        const Vec2 offset{float(x0), float(y0)};
        for (std::size_t i = 0; i < n; ++i) {
            Edge(contour[i] - offset, contour[(i + 1) % n] - offset, sign);
        }
    }
    return Resolve();
}

// Parts of an edge left or right of the rectangle still change the winding of the pixels to their
// right, so they are split off and pressed flat against the border instead of dropped.
void Rasterizer::Edge(Vec2 a, Vec2 b, float sign) {
    const float limits[2] = {0.0f, float(width_)};
    float cuts[4] = {0, 1, 1, 1};
    int count = 1;
    if (a.x != b.x) {
        for (float limit : limits) {
            const float t = (limit - a.x) / (b.x - a.x);
            if (t > 0 && t < 1) {
                cuts[count++] = t;
            }
        }
    }
    // The left limit is tested first, so an edge running from right to left finds its cuts in
    // falling order. With width 10, going from x = 15 to -5 gives 0.75, then 0.25.
    if (count == 3 && cuts[1] > cuts[2]) {
        std::swap(cuts[1], cuts[2]);
    }
    cuts[count++] = 1;
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 p = a + (b - a) * cuts[i], q = a + (b - a) * cuts[i + 1];
        p.x = std::clamp(p.x, limits[0], limits[1]);
        q.x = std::clamp(q.x, limits[0], limits[1]);
        Line(p, q, sign);
    }
}

void Rasterizer::Line(Vec2 a, Vec2 b, float sign) {
    if (a.y == b.y) {
        return;
    }
    float dir = sign;
    if (a.y > b.y) {
        std::swap(a, b);
        dir = -dir;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    // Rows above or below the box can be dropped, because an edge affects only the rows it passes
    // through.
    const int rowStart = std::max(0, int(std::floor(a.y)));
    const int rowEnd = std::min(height_, int(std::ceil(b.y)));
    for (int row = rowStart; row < rowEnd; ++row) {
        const float top = std::max(float(row), a.y), bottom = std::min(float(row + 1), b.y);
        if (bottom <= top) {
            continue;
        }
        const float xa = a.x + (top - a.y) * dxdy, xb = a.x + (bottom - a.y) * dxdy;
        Span(cells_.data() + std::size_t(row) * stride_, xa, xb, (bottom - top) * dir);
    }
}

// Adds one row's share of an edge going from xa to xb with signed height cover: each cell gets the
// change in covered area from its left neighbour, so that the running sum is the coverage.
void Rasterizer::Span(float* row, float xa, float xb, float cover) {
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    const float x0Floor = std::floor(x0);
    const int i0 = int(x0Floor), i1 = int(std::ceil(x1));
    // The edge stays within one pixel column. From 2.2 to 2.6 with cover 1, mid is 0.4: cell 2
    // gets 0.6, the area right of the edge, and cell 3 the remaining 0.4, so later pixels sum to
    // 1.
    if (i1 <= i0 + 1) {
        const float mid = 0.5f * (xa + xb) - x0Floor;
        row[i0] += cover * (1 - mid);
        row[i0 + 1] += cover * mid;
        return;
    }
    // The edge crosses several columns, and s is the share of its height spent on each unit of x.
    // From 0.5 to 2.5 with cover 1, s is 0.5, a0 and am are 0.0625, and the cells get 0.0625,
    // 0.4375, 0.4375 and 0.0625. The running sums are then 0.0625, 0.5, 0.9375 and 1.
    const float s = 1.0f / (x1 - x0);
    const float f0 = x0 - x0Floor;
    const float a0 = 0.5f * s * (1 - f0) * (1 - f0);
    const float f1 = x1 - float(i1) + 1;
    const float am = 0.5f * s * f1 * f1;
    row[i0] += cover * a0;
    if (i1 == i0 + 2) {
        row[i0 + 1] += cover * (1 - a0 - am);
    } else {
        const float a1 = s * (1.5f - f0);
        row[i0 + 1] += cover * (a1 - a0);
        for (int i = i0 + 2; i < i1 - 1; ++i) {
            row[i] += cover * s;
        }
        // Coverage reached just before the last touched pixel; what is missing to 1, less am, goes
        // into that pixel.
        const float a2 = a1 + float(i1 - i0 - 3) * s;
        row[i1 - 1] += cover * (1 - a2 - am);
    }
    row[i1] += cover * am;
}

Mask Rasterizer::Resolve() const {
    Mask mask = Mask::Uninitialised(x_, y_, width_, height_);
    for (int row = 0; row < height_; ++row) {
        const float* cells = cells_.data() + std::size_t(row) * stride_;
        float* out = mask.Row(row);
        float sum = 0;
        for (int i = 0; i < width_; ++i) {
            sum += cells[i];
            // The absolute value makes the direction of winding irrelevant, and the limit flattens
            // overlaps into a union.
            out[i] = std::min(1.0f, std::fabs(sum));
        }
    }
    return mask;
}

}  // namespace art
