#pragma once

#include "engine/PointerEvent.h"

namespace engine {

// Implemented by components that take pointer events (buttons, the aim area, text inputs,
// scroll lists). A press goes to the handler under the pointer; drags and the release of that
// pointer go to the same handler wherever the pointer is by then.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

}  // namespace engine
