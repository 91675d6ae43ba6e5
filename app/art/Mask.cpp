/*
 * Builds, combines and blurs coverage masks, each placed by its rectangle in canvas pixels.
 * Combining and scaling read their sources through Span, which supplies zeros outside a source, so
 * the loops need no edge cases of their own. Storage is borrowed from MaskBuffers and returned on
 * destruction or assignment. It may still hold old values, so code that starts from Uninitialised
 * has to write every value before the mask is read.
 */
#include "app/art/Mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Mask::Mask(int x, int y, int width, int height) : Mask(Uninitialised(x, y, width, height)) {
    std::fill(values_.data.get(), values_.data.get() + Size(), 0.0f);
}

Mask Mask::Uninitialised(int x, int y, int width, int height) {
    Mask mask;
    mask.x_ = x;
    mask.y_ = y;
    // A negative size, as Clipped passes when the rectangles do not meet, is stored as zero. The
    // sizes must be set before Acquire, because Size() reads them.
    mask.width_ = std::max(0, width);
    mask.height_ = std::max(0, height);
    mask.values_ = MaskBuffers::Acquire(mask.Size());
    return mask;
}

Mask::Mask(const Mask& other)
    : Mask(Uninitialised(other.x_, other.y_, other.width_, other.height_)) {
    std::copy(other.Row(0), other.Row(0) + other.Size(), Row(0));
}

Mask& Mask::operator=(const Mask& other) {
    if (this != &other) {
        *this = Mask(other);
    }
    return *this;
}

Mask& Mask::operator=(Mask&& other) noexcept {
    if (this != &other) {
        // The old buffer goes back to the pool instead of being freed. The source keeps its
        // rectangle but loses its values, so it may only be destroyed or assigned to afterwards.
        MaskBuffers::Release(std::move(values_));
        values_ = std::move(other.values_);
        x_ = other.x_;
        y_ = other.y_;
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

Mask::~Mask() {
    MaskBuffers::Release(std::move(values_));
}

float Mask::At(int px, int py) const {
    const int lx = px - x_, ly = py - y_;
    if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) {
        return 0;
    }
    return Row(ly)[lx];
}

void Mask::Span(int px, int py, int n, float* out) const {
    const int ly = py - y_;
    if (ly < 0 || ly >= height_) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    // from and to bound the part of out that the mask covers. A mask at x 10 of width 5, read from
    // px 8 for 10 values, gives from 2 and to 7: two zeros, five copied values, three zeros.
    const int from = std::clamp(x_ - px, 0, n), to = std::clamp(x_ + width_ - px, 0, n);
    std::fill(out, out + from, 0.0f);
    if (to > from) {
        const float* row = Row(ly) + (px + from - x_);
        std::copy(row, row + (to - from), out + from);
    }
    std::fill(out + std::max(from, to), out + n, 0.0f);
}

template <typename Combine>
Mask Mask::Combined(const Mask& other, int x, int y, int width, int height, Combine combine) const {
    Mask out = Uninitialised(x, y, width, height);
    std::vector<float> a(std::size_t(std::max(0, width))), b(a.size());
    for (int ly = 0; ly < out.height_; ++ly) {
        Span(x, y + ly, width, a.data());
        other.Span(x, y + ly, width, b.data());
        float* row = out.Row(ly);
        for (int lx = 0; lx < width; ++lx) {
            row[lx] = combine(a[std::size_t(lx)], b[std::size_t(lx)]);
        }
    }
    return out;
}

Mask Mask::Union(const Mask& other) const {
    // Returning early keeps an empty mask's position from stretching the joint rectangle.
    if (other.IsEmpty()) {
        return *this;
    }
    if (IsEmpty()) {
        return other;
    }
    const int x = std::min(x_, other.x_), y = std::min(y_, other.y_);
    const int right = std::max(x_ + width_, other.x_ + other.width_);
    const int bottom = std::max(y_ + height_, other.y_ + other.height_);
    return Combined(other, x, y, right - x, bottom - y,
                    [](float a, float b) { return std::max(a, b); });
}

Mask Mask::Subtract(const Mask& other) const {
    return Combined(other, x_, y_, width_, height_, [](float a, float b) { return a * (1 - b); });
}

Mask Mask::Intersect(const Mask& other) const {
    const int x = std::max(x_, other.x_), y = std::max(y_, other.y_);
    const int right = std::min(x_ + width_, other.x_ + other.width_);
    const int bottom = std::min(y_ + height_, other.y_ + other.height_);
    return Combined(other, x, y, right - x, bottom - y, [](float a, float b) { return a * b; });
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask out = *this;
    out.x_ += dx;
    out.y_ += dy;
    return out;
}

Mask Mask::Clipped(int x, int y, int width, int height) const {
    if (Within(x, y, width, height)) {
        return *this;
    }
    const int cx = std::max(x_, x), cy = std::max(y_, y);
    const int right = std::min(x_ + width_, x + width), bottom = std::min(y_ + height_, y + height);
    Mask out = Uninitialised(cx, cy, right - cx, bottom - cy);
    for (int ly = 0; ly < out.height_; ++ly) {
        const float* src = Row(cy + ly - y_) + (cx - x_);
        std::copy(src, src + out.width_, out.Row(ly));
    }
    return out;
}

namespace {

int FloorHalf(int v) {
    // Plain division rounds towards zero; this rounds down for negative origins too, so -3 gives
    // -2.
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

}  // namespace

Mask Mask::Halved() const {
    // The rectangle is widened to even canvas coordinates so that Doubled can put it back in
    // place: x 3 and width 4 become hx 1 and width 3, covering pixels 2 to 7.
    const int hx = FloorHalf(x_), hy = FloorHalf(y_);
    Mask out =
        Uninitialised(hx, hy, FloorHalf(x_ + width_ + 1) - hx, FloorHalf(y_ + height_ + 1) - hy);
    std::vector<float> upper(std::size_t(out.width_) * 2), lower(upper.size());
    for (int ly = 0; ly < out.height_; ++ly) {
        Span(2 * hx, 2 * (hy + ly), out.width_ * 2, upper.data());
        Span(2 * hx, 2 * (hy + ly) + 1, out.width_ * 2, lower.data());
        float* row = out.Row(ly);
        for (int lx = 0; lx < out.width_; ++lx) {
            const std::size_t i = std::size_t(lx) * 2;
            row[lx] = 0.25f * (upper[i] + upper[i + 1] + lower[i] + lower[i + 1]);
        }
    }
    return out;
}

// Bilinear: canvas pixel X samples the half-size mask at (X + 0.5) / 2 - 0.5.
Mask Mask::Doubled() const {
    Mask out = Uninitialised(2 * x_, 2 * y_, 2 * width_, 2 * height_);
    std::vector<float> above(std::size_t(width_) + 2), below(above.size());
    for (int ly = 0; ly < out.height_; ++ly) {
        // For ly 0 this is -0.25, so y0 is -1 and ty 0.75: a quarter of the row above, which is
        // zero, and three quarters of the first.
        const float fy = (float(ly) + 0.5f) / 2 - 0.5f;
        const int y0 = int(std::floor(fy));
        const float ty = fy - float(y0);
        // One extra value on each side lets the edge pixels blend with zero; the index i below is
        // offset by 1 for it.
        Span(x_ - 1, y_ + y0, width_ + 2, above.data());
        Span(x_ - 1, y_ + y0 + 1, width_ + 2, below.data());
        for (std::size_t i = 0; i < above.size(); ++i) {
            above[i] += (below[i] - above[i]) * ty;
        }
        float* row = out.Row(ly);
        for (int lx = 0; lx < out.width_; ++lx) {
            // Even pixels lean a quarter to the left neighbour, odd ones a quarter to the right.
            const std::size_t i = std::size_t(lx / 2) + 1;
            const float side = lx % 2 == 0 ? above[i - 1] : above[i + 1];
            row[lx] = 0.75f * above[i] + 0.25f * side;
        }
    }
    return out;
}

// Three box passes whose widths add up to the Gaussian's variance. Rows are filtered one at a time
// in a scratch line, columns with running sums across whole rows, so both stay cache friendly.
Mask Mask::Blurred(float sigma) const {
    if (IsEmpty() || sigma < 0.3f) {
        return *this;
    }
    // A wide blur loses nothing at half resolution and costs a quarter as much there.
    if (sigma > WIDE_BLUR) {
        // Repeats until sigma is at most 3: 10 becomes 5 and then 2.5.
        return Halved().Blurred(sigma / 2).Doubled();
    }
    // A box of width n has variance (n * n - 1) / 12, and three must sum to sigma squared. Sigma 2
    // gives n = 4.12, rounded to r = 2, a box of 5 pixels and a growth of 6.
    const float ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    const int r = std::max(1, int(std::lround((ideal - 1) / 2)));
    const int grow = 3 * r;
    // Must start at zero: the row stage leaves the top and bottom grow rows untouched, and the
    // column stage reads them.
    Mask out(x_ - grow, y_ - grow, width_ + 2 * grow, height_ + 2 * grow);
    const int w = out.width_, h = out.height_;
    const float scale = 1.0f / float(2 * r + 1);
    std::vector<float> line(std::size_t(w) + 2 * r + 2), next(line.size());
    for (int ly = 0; ly < height_; ++ly) {
        std::fill(line.begin(), line.end(), 0.0f);
        std::copy(Row(ly), Row(ly) + width_, line.begin() + (grow + r));
        for (int pass = 0; pass < 3; ++pass) {
            // line holds the row at offset r; each output is the mean of 2r + 1 inputs about it.
            float sum = 0;
            for (int i = 0; i < 2 * r; ++i) {
                sum += line[std::size_t(i)];
            }
            // With r = 2 the first output sums line[0] to line[4] and lands at next[2], their
            // centre.
            for (int i = 0; i < w; ++i) {
                sum += line[std::size_t(i + 2 * r)];
                next[std::size_t(i + r)] = sum * scale;
                sum -= line[std::size_t(i)];
            }
            std::swap(line, next);
            std::fill(next.begin(), next.end(), 0.0f);
        }
        std::copy(line.begin() + r, line.begin() + r + w, out.Row(ly + grow));
    }
    std::vector<float> column(static_cast<std::size_t>(w));
    Mask other = Uninitialised(out.x_, out.y_, w, h);
    Mask* src = &out;
    Mask* dst = &other;
    for (int pass = 0; pass < 3; ++pass) {
        std::fill(column.begin(), column.end(), 0.0f);
        // Primes the sums with the rows that precede the first entering one; rows outside the mask
        // count as zero.
        for (int ly = 0; ly < r && ly < h; ++ly) {
            const float* row = src->Row(ly);
            for (int i = 0; i < w; ++i) {
                column[std::size_t(i)] += row[i];
            }
        }
        for (int ly = 0; ly < h; ++ly) {
            if (ly + r < h) {
                const float* enter = src->Row(ly + r);
                for (int i = 0; i < w; ++i) {
                    column[std::size_t(i)] += enter[i];
                }
            }
            float* row = dst->Row(ly);
            for (int i = 0; i < w; ++i) {
                row[i] = column[std::size_t(i)] * scale;
            }
            // Subtracted only after the row is written, so the sum spans ly - r to ly + r. With r
            // = 2, row 3 averages rows 1 to 5.
            if (ly - r >= 0) {
                const float* leave = src->Row(ly - r);
                for (int i = 0; i < w; ++i) {
                    column[std::size_t(i)] -= leave[i];
                }
            }
        }
        std::swap(src, dst);
    }
    // Three swaps leave the result in other. The explicit move is needed because returning *src
    // would copy.
    return std::move(*src);
}

}  // namespace art
