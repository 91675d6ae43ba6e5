#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class Node;

// A vertical scroll view: the node's rectangle is the viewport (clipped by a RectMask on the same
// node) and `content` a child whose children are the rows, laid out top down. Dragging scrolls.
class ScrollList : public Component, public PointerHandler {
  public:
    void SetContent(Node* content) { content_ = content; }
    Node* Content() const { return content_; }
    // Height of the content in the node's units; the scroll range follows from it.
    void SetContentHeight(float height);
    float ScrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    void ScrollBy(float delta) { SetScrollOffset(offset_ + delta); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

  private:
    float MaxOffset() const;

    Node* content_ = nullptr;
    float contentHeight_ = 0;
    float offset_ = 0;
    float lastPointerY_ = 0;
};

}  // namespace engine
