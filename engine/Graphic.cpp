/*
 * Works out the axis-aligned world box around a node's rectangle from its four transformed
 * corners, so a rotated node gets a box larger than itself.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

WorldRect Graphic::WorldBounds() const {
    return WorldBounds(GetNode().WorldMatrix());
}

WorldRect Graphic::WorldBounds(const Transform2D& m) const {
    const Node& node = GetNode();
    const Vec2 size = node.Size(), pivot = node.Pivot();
    // The pivot is the local origin: width 100 with pivot x 0.25 spans -25 to 75.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    // Starts inside out, so the first corner sets all four sides.
    WorldRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vec2 corner : {Vec2{left, bottom}, Vec2{left + size.x, bottom},
                              Vec2{left, bottom + size.y}, Vec2{left + size.x, bottom + size.y}}) {
        const Vec3 w = m.Apply(Vec3(corner));
        r.minX = std::min(r.minX, w.x);
        r.minY = std::min(r.minY, w.y);
        r.maxX = std::max(r.maxX, w.x);
        r.maxY = std::max(r.maxY, w.y);
    }
    return r;
}

}  // namespace engine
