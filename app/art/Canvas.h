#pragma once

#include <vector>

#include "app/art/Mask.h"
#include "app/art/Paint.h"
#include "app/art/Path.h"
#include "app/art/Rasterizer.h"
#include "engine/BitmapView.h"

namespace art {

// Paints shapes in design units onto a bitmap (or a texture's pixels) at a given number of pixels a
// unit, compositing every fill "over" what is already there. The bitmap keeps straight alpha
// throughout.
class Canvas {
  public:
    Canvas(engine::BitmapView target, float pixelsPerUnit);

    float Scale() const { return scale_; }
    float Width() const { return float(target_.width) / scale_; }
    float Height() const { return float(target_.height) / scale_; }

    Mask Shape(const Path& path) const;
    Mask Blur(const Mask& mask, float units) const;
    Mask Shift(const Mask& mask, engine::Vec2 units) const;

    void Fill(const Mask& mask, const Paint& paint, float opacity = 1);
    void Fill(const Path& path, const Paint& paint, float opacity = 1);
    void Fill(const Paint& paint, float opacity = 1);  // the whole canvas
    void Stroke(const Path& path, float width, const Paint& paint, float opacity = 1);
    // A soft shadow (or, with no offset, a glow) of a shape, under whatever is painted next.
    void Shadow(const Mask& mask, engine::Vec2 offset, float blur, Rgba colour);
    void Shadow(const Path& path, engine::Vec2 offset, float blur, Rgba colour);

  private:
    // Composites one row of paint over the bitmap; no coverage means full coverage.
    void BlendRow(int x0, int py, int width, const float* coverage, const Paint& paint,
                  float opacity);

    engine::BitmapView target_;
    float scale_;
    std::vector<Paint::Sample> samples_;  // scratch for one row
    mutable Rasterizer rasterizer_;       // reused: its buffers are only scratch
};

}  // namespace art
