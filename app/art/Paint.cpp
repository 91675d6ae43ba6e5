/*
 * Turns colours and gradients into samples along a pixel row. Construction bakes the stops into a
 * lookup table, blended with premultiplied alpha and stored unpremultiplied with a packed RGB
 * value. Row maps each pixel to a position from 0 to 1 and picks the nearest entry, and ClearSpan
 * reports where a radial gradient is fully transparent in a row.
 */
#include "app/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

Paint::Sample Premultiply(Rgba c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a, 0};
}

std::uint32_t Byte(float v) {
    return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Paint::Sample Unpremultiply(Paint::Sample c) {
    // Avoids dividing by zero; a transparent sample has no colour to recover.
    if (c.a <= 0) {
        return {0, 0, 0, 0, 0};
    }
    Paint::Sample s{c.r / c.a, c.g / c.a, c.b / c.a, c.a, 0};
    s.rgb = Byte(s.r) << 16 | Byte(s.g) << 8 | Byte(s.b);
    return s;
}

}  // namespace

Paint::Paint(Rgba colour) : kind_(Kind::SOLID), table_{Unpremultiply(Premultiply(colour))} {}

Paint::Paint(Kind kind, engine::Vec2 origin, engine::Vec2 axis, std::initializer_list<Stop> stops)
    : kind_(kind), origin_(origin), axis_(axis), table_(TABLE_SIZE) {
    const std::vector<Stop> s(stops);
    for (int i = 0; i < TABLE_SIZE; ++i) {
        const float t = float(i) / (TABLE_SIZE - 1);
        std::size_t k = 0;
        // Stops must be in ascending order, as the search ends at the first one not below t.
        while (k + 1 < s.size() && s[k + 1].at < t) {
            ++k;
        }
        Sample c;
        if (s.empty()) {
            c = {0, 0, 0, 0, 0};
        } else if (t <= s.front().at) {
            c = Premultiply(s.front().colour);
        } else if (k + 1 >= s.size()) {
            c = Premultiply(s.back().colour);
        } else {
            const float span = s[k + 1].at - s[k].at;
            const float f = span > 0 ? (t - s[k].at) / span : 1.0f;
            // Mixing premultiplied values keeps the colour of a transparent stop from tinting the
            // blend.
            const Sample a = Premultiply(s[k].colour), b = Premultiply(s[k + 1].colour);
            c = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                 a.a + (b.a - a.a) * f, 0};
        }
        table_[i] = Unpremultiply(c);
    }
    // Only a transparent run from the start of the table counts, since ClearSpan describes the
    // area around the gradient's centre.
    int clearEntries = 0;
    while (clearEntries < TABLE_SIZE && table_[clearEntries].a <= 0) {
        ++clearEntries;
    }
    // Entries are picked by rounding, so the clear range ends half an entry early.
    clear_ = std::max(0.0f, (float(clearEntries) - 1.0f) / (TABLE_SIZE - 1));
}

// Returns true when out[0] alone was written and holds for the whole row; otherwise all n samples
// are filled.
bool Paint::Row(float x0, float y, float dx, int n, Sample* out) const {
    const Sample* table = table_.data();
    if (kind_ == Kind::SOLID) {
        out[0] = table[0];
        return true;
    }
    constexpr float LAST = TABLE_SIZE - 1;
    const float ry = y - origin_.y;
    if (kind_ == Kind::LINEAR) {
        const float t0 = (x0 - origin_.x) * axis_.x + ry * axis_.y, step = dx * axis_.x;
        if (axis_.x == 0) {  // vertical: one colour for the whole row
            out[0] = table[int(std::clamp(t0 * LAST, 0.0f, LAST) + 0.5f)];
            return true;
        }
        for (int i = 0; i < n; ++i) {
            const float index = std::clamp((t0 + step * float(i)) * LAST, 0.0f, LAST);
            out[i] = table[int(index + 0.5f)];
        }
        return false;
    }
    const float v = ry * axis_.y, v2 = v * v;
    for (int i = 0; i < n; ++i) {
        const float u = (x0 + dx * float(i) - origin_.x) * axis_.x;
        const float index = std::min(std::sqrt(u * u + v2) * LAST, LAST);
        out[i] = table[int(index + 0.5f)];
    }
    return false;
}

bool Paint::ClearSpan(float y, float& from, float& to) const {
    if (kind_ != Kind::RADIAL || clear_ <= 0) {
        return false;
    }
    const float v = (y - origin_.y) * axis_.y;
    if (std::fabs(v) >= clear_) {
        return false;
    }
    // Solves (x / radius)^2 + v^2 = clear_^2 for x: with radius 100, clear_ 0.5 and v 0, half is
    // 50.
    const float half = std::sqrt(clear_ * clear_ - v * v) / axis_.x;
    from = origin_.x - half;
    to = origin_.x + half;
    return true;
}

Paint Paint::Linear(engine::Vec2 from, engine::Vec2 to, std::initializer_list<Stop> stops) {
    const engine::Vec2 d = to - from;
    // Dividing by the squared length makes the dot product in Row 0 at from and 1 at to; the lower
    // bound keeps equal points from dividing by zero.
    const float lengthSquared = std::max(1e-6f, d.x * d.x + d.y * d.y);
    return Paint(Kind::LINEAR, from, {d.x / lengthSquared, d.y / lengthSquared}, stops);
}

Paint Paint::Radial(engine::Vec2 centre, engine::Vec2 radius, std::initializer_list<Stop> stops) {
    return Paint(Kind::RADIAL, centre,
                 {1.0f / std::max(1e-6f, radius.x), 1.0f / std::max(1e-6f, radius.y)}, stops);
}

}  // namespace art
