#pragma once

#include "engine/Graphic.h"

namespace engine {

// A sprite stretched over the node's rectangle, tinted, optionally drawn only in part
// (fill amount 0..1 along the fill method).
class Image : public Graphic {
  public:
    int Sprite() const { return sprite_; }
    void SetSprite(int sprite) { sprite_ = sprite; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }

    void Draw(Renderer& renderer, float alpha, const Transform2D& world) const override;

  private:
    int sprite_ = 0;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
};

}  // namespace engine
