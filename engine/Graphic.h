#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

// Something drawn in the node's rectangle: an image, a text, or a mask that clips what lies below
// it. A graphic that takes raycasts is what the pointer hits.
class Graphic : public Component {
  public:
    Graphic() { MarkAsGraphic(); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // world: the node's world matrix, which the drawing walk works out on its way down.
    virtual void Draw(Renderer& renderer, float alpha, const Transform2D& world) const = 0;
    // A graphic that clips its node's children to its rectangle.
    virtual bool ClipsChildren() const { return false; }
    WorldRect WorldBounds() const;
    WorldRect WorldBounds(const Transform2D& world) const;

  private:
    Color color_;
    bool raycastTarget_ = false;
};

}  // namespace engine
