/*
 * Turns paths into coverage masks and composites paint through them onto the bitmap. Shape scales
 * a path from design units to pixels; from there masks stay in pixels, while paint is still
 * sampled in design units. The fills reach the bitmap through BlendRow, one run of pixels at a
 * time. The sample row and the rasterizer are reused between calls, even by the const Shape, so
 * one canvas must not be used by two threads at once.
 */
#include "app/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// A 4 x 4 ordered dither of one step, so that the long gradients of backgrounds do not band.
constexpr float DITHER[16] = {0.03125f, 0.53125f, 0.15625f, 0.65625f, 0.78125f, 0.28125f,
                              0.90625f, 0.40625f, 0.21875f, 0.71875f, 0.09375f, 0.59375f,
                              0.96875f, 0.46875f, 0.84375f, 0.34375f};

// The same dither as whole steps of a 255 * 256 fixed-point sum.
constexpr std::uint32_t DITHER_BYTES[16] = {8,  136, 40, 168, 200, 72,  232, 104,
                                            56, 184, 24, 152, 248, 120, 216, 88};

// A value already in 0..255 with its rounding or dither offset added, clamped and truncated.
std::uint32_t Channel(float value) {
    return std::uint32_t(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

Canvas::Canvas(engine::BitmapView target, float pixelsPerUnit)
    : target_(target), scale_(pixelsPerUnit) {}

Mask Canvas::Shape(const Path& path) const {
    std::vector<Rasterizer::Contour> contours;
    contours.reserve(path.Contours().size());
    for (const Path::Contour& contour : path.Contours()) {
        Rasterizer::Contour& pixels = contours.emplace_back();
        pixels.reserve(contour.points.size());
        for (const Path::Point p : contour.points) {
            pixels.push_back(p * scale_);
        }
    }
    return rasterizer_.Fill(contours, target_.width, target_.height);
}

Mask Canvas::Blur(const Mask& mask, float units) const {
    // The blur can spread past the bitmap, so the result is cut back to it.
    return mask.Blurred(units * scale_).Clipped(0, 0, target_.width, target_.height);
}

Mask Canvas::Shift(const Mask& mask, engine::Vec2 units) const {
    // Moves by whole pixels only: at 1.5 pixels a unit, a shift of 1 unit becomes 2 pixels, and
    // one of 0.3 units becomes none.
    return mask.Shifted(int(std::lround(units.x * scale_)), int(std::lround(units.y * scale_)))
        .Clipped(0, 0, target_.width, target_.height);
}

void Canvas::Fill(const Mask& mask, const Paint& paint, float opacity) {
    // BlendRow does not check its bounds, so a mask that sticks out is clipped first and the fill
    // starts again with the clipped copy.
    if (!mask.Within(0, 0, target_.width, target_.height)) {
        Fill(mask.Clipped(0, 0, target_.width, target_.height), paint, opacity);
        return;
    }
    // Only runs of coverage are painted: outlines and scattered shapes leave most of their
    // rectangle empty.
    const int width = mask.Width();
    for (int ly = 0; ly < mask.Height(); ++ly) {
        const float* coverage = mask.Row(ly);
        int start = 0;
        // Coverage of 0, 0.5, 1, 0 gives a single run with start 1 and end 3.
        while (start < width) {
            while (start < width && coverage[start] <= 0) {
                ++start;
            }
            int end = start;
            while (end < width && coverage[end] > 0) {
                ++end;
            }
            if (end > start) {
                BlendRow(mask.X() + start, mask.Y() + ly, end - start, coverage + start, paint,
                         opacity);
            }
            start = end;
        }
    }
}

void Canvas::Fill(const Paint& paint, float opacity) {
    for (int py = 0; py < target_.height; ++py) {
        float from, to;
        // The row is tested at its centre line, in design units. from and to are read only after a
        // true result.
        if (!paint.ClearSpan((float(py) + 0.5f) / scale_, from, to)) {
            BlendRow(0, py, target_.width, nullptr, paint, opacity);
            continue;
        }
        // Pixels whose centres fall inside the clear span are left alone.
        const int left = std::clamp(int(std::ceil(from * scale_ - 0.5f)), 0, target_.width);
        // One past the last clear pixel. At 2 pixels a unit a span from 1 to 3 gives left 2 and
        // right 6, so pixels 2 to 5 are skipped. The lower bound of left keeps an empty span from
        // painting pixels twice.
        const int right = std::clamp(int(std::floor(to * scale_ - 0.5f)) + 1, left, target_.width);
        BlendRow(0, py, left, nullptr, paint, opacity);
        BlendRow(right, py, target_.width - right, nullptr, paint, opacity);
    }
}

void Canvas::BlendRow(int x0, int py, int width, const float* coverage, const Paint& paint,
                      float opacity) {
    if (width <= 0) {
        return;
    }
    const float unit = 1.0f / scale_;
    samples_.resize(std::size_t(std::max(1, width)));
    // A true result means that the first sample stands for the whole row.
    const bool uniform = paint.Row((float(x0) + 0.5f) * unit, (float(py) + 0.5f) * unit, unit,
                                   width, samples_.data());
    std::uint32_t* row = &target_.At(x0, py);
    const float* dither = DITHER + (py & 3) * 4;
    const Paint::Sample* samples = samples_.data();
    for (int lx = 0; lx < width; ++lx) {
        const Paint::Sample src = samples[uniform ? 0 : lx];
        const float sa = src.a * (coverage ? coverage[lx] : 1.0f) * opacity;
        // Besides saving work, this keeps outA above zero for the division further down.
        if (sa <= 0.0005f) {
            continue;
        }
        const std::uint32_t old = row[lx];
        const std::uint32_t oldAlpha = old >> 24;
        // The two common grounds, opaque and empty, need no division and stay in range by
        // construction; only a translucent ground takes the general path.
        if (oldAlpha == 255) {
            // Red and blue blend side by side in one word, the dither standing in for the
            // rounding of the division by 255.
            const std::uint32_t a = std::uint32_t(sa * 255.0f + 0.5f), keep = 255 - a;
            const std::uint32_t dv = DITHER_BYTES[(py & 3) * 4 + ((x0 + lx) & 3)];
            // Each 16-bit lane peaks at 255 * 255 + 248 = 65273, so blue cannot carry into red.
            std::uint32_t rb =
                (src.rgb & 0xFF00FFu) * a + (old & 0xFF00FFu) * keep + (dv << 16 | dv);
            std::uint32_t g = ((src.rgb >> 8) & 0xFFu) * a + ((old >> 8) & 0xFFu) * keep + dv;
            // Adding the high byte before the shift divides by 255 without a division. Source 200
            // over 100 with a = 128 and a dither of 136 sums to 38436; adding 150 and shifting
            // gives 150.
            rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
            g = (g + (g >> 8)) >> 8;
            row[lx] = 0xFF000000u | rb | g << 8;
            continue;
        }
        const float d = dither[(x0 + lx) & 3];
        if (oldAlpha == 0) {
            // With nothing underneath, the colour is stored unscaled by its alpha. A full channel
            // plus the largest dither is 255.97, which still truncates to 255.
            row[lx] = std::uint32_t(sa * 255.0f + 0.5f) << 24 |
                      std::uint32_t(src.r * 255.0f + d) << 16 |
                      std::uint32_t(src.g * 255.0f + d) << 8 | std::uint32_t(src.b * 255.0f + d);
        } else {
            const float oldR = float((old >> 16) & 0xFF), oldG = float((old >> 8) & 0xFF),
                        oldB = float(old & 0xFF);
            // The weight left to the old colour. Half-opaque paint over alpha 128 keeps about
            // 0.25, so outA is about 0.75 and the new colour counts for two thirds. Dividing by
            // outA brings the mix back to straight alpha.
            const float keep = float(oldAlpha) * (1.0f / 255.0f) * (1 - sa);
            const float outA = sa + keep;
            const float inv = 1.0f / outA, s255 = sa * 255.0f;
            row[lx] = Channel(outA * 255.0f + 0.5f) << 24 |
                      Channel((src.r * s255 + oldR * keep) * inv + d) << 16 |
                      Channel((src.g * s255 + oldG * keep) * inv + d) << 8 |
                      Channel((src.b * s255 + oldB * keep) * inv + d);
        }
    }
}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    Fill(Shape(path), paint, opacity);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, float opacity) {
    Fill(Shape(path.Outline(width)), paint, opacity);
}

void Canvas::Shadow(const Mask& mask, engine::Vec2 offset, float blur, Rgba colour) {
    // The shift comes first and clips, so parts moved off the bitmap add nothing to the blur.
    Fill(Blur(Shift(mask, offset), blur), colour);
}

void Canvas::Shadow(const Path& path, engine::Vec2 offset, float blur, Rgba colour) {
    // Moving the path before it is rasterized keeps fractions of a pixel that Shift would round
    // away.
    Fill(Blur(Shape(path.Translated(offset.x, offset.y)), blur), colour);
}

}  // namespace art
