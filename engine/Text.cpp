/*
 * Packs the label's text, layout and colours into one TextDraw for the renderer; an empty label
 * draws nothing.
 */
#include "engine/Text.h"

#include "engine/Node.h"

namespace engine {

void Text::Draw(Renderer& renderer, float alpha, const Transform2D& world) const {
    if (text_.empty())
        return;
    const Node& node = GetNode();
    const Color& c = GetColor();
    TextDraw draw;
    draw.text = text_;
    draw.world = world;
    draw.size = node.Size();
    draw.pivot = node.Pivot();
    draw.fontSize = fontSize_;
    // The passed alpha multiplies the colour's own: 0.5 on 0.8 gives 0.4. The outline fades alike.
    draw.color = c.WithAlpha(c.a * alpha);
    draw.align = align_;
    draw.bold = bold_;
    draw.outlineColor = outlineColor_.WithAlpha(outlineColor_.a * alpha);
    draw.outlineWidth = outlineWidth_;
    renderer.DrawText(draw);
}

}  // namespace engine
