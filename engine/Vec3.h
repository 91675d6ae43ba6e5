/*
 * A triple of floats for positions and scales, with arithmetic by component. Two-argument
 * construction leaves z at 0, and XY drops it again.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Vec2.h"

namespace engine {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 with a z of 0 unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }

    static float Distance(const Vec3& a, const Vec3& b) {
        // Depth counts too; for a distance in the plane, subtract the XY parts and take Length.
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Linear interpolation with t clamped to 0..1, as every stepped animation uses it.
    static Vec3 Lerp(const Vec3& from, const Vec3& to, float t) {
        // From 10 to 20, t = 1.5 gives 20, not 25.
        t = std::clamp(t, 0.0f, 1.0f);
        return from + (to - from) * t;
    }
};

}  // namespace engine
