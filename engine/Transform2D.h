#pragma once

#include <cmath>

#include "engine/Vec3.h"

namespace engine {

// A 2D affine map (rotation about z, scale, translation); z is carried through additively.
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty,  z' = z + tz
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    static Transform2D FromTrs(const Vec3& position, float rotationDegrees, const Vec3& scale) {
        const float rad = rotationDegrees * 0.017453292f;
        // Most nodes are not turned: the maths library is not called for what it would give
        // exactly (sin keeps the sign of a zero).
        const bool turned = rad != 0;
        const float cs = turned ? std::cos(rad) : 1, sn = turned ? std::sin(rad) : rad;
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y,
                position.x,   position.y,   position.z};
    }
    Transform2D operator*(const Transform2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty,
                tz + o.tz};
    }
    Vec3 Apply(const Vec3& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Transform2D Inverse() const {
        const float det = a * d - b * c;
        if (det == 0)
            return {0, 0, 0, 0, 0, 0, -tz};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
    float RotationDegrees() const { return std::atan2(b, a) * 57.29578f; }
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
