#pragma once

#include <string_view>

#include "engine/Color.h"
#include "engine/Transform2D.h"
#include "engine/Vec2.h"

namespace engine {

class Camera;

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

// One image to draw: the node's rectangle (size and pivot in the node's own units) taken to the
// world by the node's matrix.
struct SpriteDraw {
    int sprite = 0;
    Transform2D world;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
};

struct TextDraw {
    std::string_view text;
    Transform2D world;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    float fontSize = 32;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
};

// A rectangle in world units (axis-aligned), used to clip scroll lists.
struct WorldRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    WorldRect Intersect(const WorldRect& o) const;
};

// Draws a frame. The scene walks its active nodes in tree order (later children on top) and
// hands each visible image and text here.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(const Camera& camera) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void PushClip(const WorldRect& rect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
