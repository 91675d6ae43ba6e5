/*
 * Hands the image's sprite, tint and fill to the renderer together with the node's geometry.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(Renderer& renderer, float alpha, const Transform2D& world) const {
    const Color& c = GetColor();
    // Sprite 0 is still drawn while its colour has some alpha.
    if (sprite_ == 0 && c.a <= 0)
        return;
    const Node& node = GetNode();
    SpriteDraw draw;
    draw.sprite = sprite_;
    draw.world = world;
    draw.size = node.Size();
    draw.pivot = node.Pivot();
    // The alphas multiply: 0.5 drawn under 0.5 gives 0.25.
    draw.color = c.WithAlpha(c.a * alpha);
    draw.fillMethod = fillMethod_;
    draw.fillAmount = fillAmount_;
    renderer.DrawSprite(draw);
}

}  // namespace engine
