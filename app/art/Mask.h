#pragma once

#include "app/art/MaskBuffers.h"

namespace art {

// Coverage (0..1) over a pixel rectangle of a canvas; everything outside the rectangle is 0.
// Shapes are combined as masks so that unions, holes and clips stay exact at the edges.
class Mask {
  public:
    Mask() = default;
    Mask(int x, int y, int width, int height);  // all zero
    // Storage left unset, for producers that write every value.
    static Mask Uninitialised(int x, int y, int width, int height);
    Mask(const Mask& other);
    Mask& operator=(const Mask& other);
    Mask(Mask&&) noexcept = default;
    Mask& operator=(Mask&& other) noexcept;
    ~Mask();

    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    float At(int px, int py) const;  // canvas pixel coordinates
    float* Row(int localY) { return values_.data.get() + std::size_t(localY) * width_; }
    const float* Row(int localY) const { return values_.data.get() + std::size_t(localY) * width_; }

    Mask Union(const Mask& other) const;
    Mask Subtract(const Mask& other) const;
    Mask Intersect(const Mask& other) const;
    Mask Shifted(int dx, int dy) const;
    // A close approximation of a Gaussian blur of the given standard deviation in pixels; the
    // rectangle grows by the blur's reach.
    Mask Blurred(float sigma) const;
    bool Within(int x, int y, int width, int height) const {
        return x_ >= x && y_ >= y && x_ + width_ <= x + width && y_ + height_ <= y + height;
    }
    // Keeps only what lies inside the rectangle, to bound later work to the canvas.
    Mask Clipped(int x, int y, int width, int height) const;

  private:
    static constexpr float WIDE_BLUR = 3.0f;  // pixels; wider blurs run at half resolution

    Mask Halved() const;
    Mask Doubled() const;
    // Copies n values of canvas row py from column px on, zero where the mask has none.
    void Span(int px, int py, int n, float* out) const;
    template <typename Combine>
    Mask Combined(const Mask& other, int x, int y, int width, int height, Combine combine) const;

    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    std::size_t Size() const { return std::size_t(width_) * std::size_t(height_); }

    MaskBuffers::Buffer values_;  // pooled, and not cleared where it is about to be overwritten
};

}  // namespace art
