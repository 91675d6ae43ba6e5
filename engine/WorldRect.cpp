/*
 * Finds the overlap of two rectangles, giving an empty one rather than an inverted one when they
 * are apart.
 */
#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

WorldRect WorldRect::Intersect(const WorldRect& o) const {
    WorldRect r{std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
                std::min(maxY, o.maxY)};
    // Spans 0 to 2 and 5 to 9 give 5 to 2 here, which becomes 5 to 5.
    if (r.maxX < r.minX)
        r.maxX = r.minX;
    if (r.maxY < r.minY)
        r.maxY = r.minY;
    return r;
}

}  // namespace engine
