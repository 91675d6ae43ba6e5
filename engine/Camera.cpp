/*
 * Fits the design canvas to the screen with one scale for both axes.
 */
#include "engine/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // The smaller ratio wins: 1440 x 1280 gives min(2, 1) = 1, leaving bars of 360 pixels left and
    // right.
    scale_ = std::min(width_ / DESIGN_WIDTH, height_ / DESIGN_HEIGHT);
    centerX_ = width_ * 0.5f;
    centerY_ = height_ * 0.5f;
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    return {centerX_ + world.x * scale_, centerY_ + world.y * scale_, world.z};
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    return {(screen.x - centerX_) / scale_, (screen.y - centerY_) / scale_, screen.z};
}

}  // namespace engine
