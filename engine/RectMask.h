#pragma once

#include "engine/Graphic.h"

namespace engine {

// Clips the node's children, for drawing and for the pointer, to the node's rectangle.
class RectMask : public Graphic {
  public:
    void Draw(Renderer&, float, const Transform2D&) const override {}
    bool ClipsChildren() const override { return true; }
};

}  // namespace engine
