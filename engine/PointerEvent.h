#pragma once

#include "engine/Vec2.h"

namespace engine {

// A pointer (mouse or finger) at a screen position in pixels, origin bottom-left, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;  // where this pointer went down
};

}  // namespace engine
