/*
 * Converts the safe rectangle's corners from screen to parent coordinates, clips them to the
 * parent, then centres and sizes the node on the result. Without a parent the node is left as it
 * is.
 */
#include "screens/SafeArea.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace TROX {

void SafeArea::OnCreated() {
    engine::Node& node = GetNode();
    engine::Node* parent = node.Parent();
    if (!parent)
        return;
    const engine::Platform::Rect safe = GetRuntime().GetPlatform().SafeArea();
    const engine::Camera& camera = GetRuntime().GetCamera();
    const engine::Vec3 low = parent->WorldToLocal(camera.ScreenToWorld({safe.x, safe.y, 0}));
    const engine::Vec3 high =
        parent->WorldToLocal(camera.ScreenToWorld({safe.x + safe.width, safe.y + safe.height, 0}));
    const engine::Vec2 half = parent->Size() * 0.5f;
    // The parent's rectangle is taken as centred on its origin. With a half width of 360, a safe
    // span of -400 to 300 becomes -360 to 300: centre -30, width 660.
    const float left = std::max(low.x, -half.x), right = std::min(high.x, half.x);
    const float bottom = std::max(low.y, -half.y), top = std::min(high.y, half.y);
    node.SetLocalPosition({(left + right) * 0.5f, (bottom + top) * 0.5f, 0});
    // Without an overlap the difference is negative, so the size stops at zero.
    node.SetSize({std::max(0.0f, right - left), std::max(0.0f, top - bottom)});
}

}  // namespace TROX
