/*
 * Turns pointer drags into a vertical offset and places the content node by it. Dragging and
 * height changes both go through SetScrollOffset, which holds the offset between 0 and MaxOffset.
 */
#include "engine/ScrollList.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

void ScrollList::SetContentHeight(float height) {
    contentHeight_ = height;
    // Clamps the old offset again: in a 400-high viewport, content shrinking from 1000 to 600
    // pulls an offset of 300 back to 200.
    SetScrollOffset(offset_);
}

float ScrollList::MaxOffset() const {
    return std::max(0.0f, contentHeight_ - GetNode().Size().y);
}

void ScrollList::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    if (!content_)
        return;
    // The content's top edge sits at the viewport's top edge, moved up by the offset.
    const Node& node = GetNode();
    // Measured from the pivot: size 400 with pivot 0.5 gives 200.
    const float top = (1 - node.Pivot().y) * node.Size().y;
    Vec3 p = content_->LocalPosition();
    p.y = top + offset_;
    content_->SetLocalPosition(p);
}

void ScrollList::OnPointerDown(const PointerEvent& event) {
    lastPointerY_ = event.position.y;
}

void ScrollList::OnDrag(const PointerEvent& event) {
    const float scale = GetRuntime().GetCamera().Scale();
    ScrollBy((event.position.y - lastPointerY_) / scale);
    lastPointerY_ = event.position.y;
}

}  // namespace engine
