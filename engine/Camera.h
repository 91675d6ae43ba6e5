#pragma once

#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

// The orthographic main camera. The world is the 720 x 1280 design canvas (portrait) with its
// origin at the centre, y up; the screen is letterboxed to fit it. Screen positions are pixels
// with the origin at the bottom-left corner and y up; z passes through as depth.
class Camera {
  public:
    static constexpr float DESIGN_WIDTH = 720;
    static constexpr float DESIGN_HEIGHT = 1280;

    Camera(int screenWidth = 720, int screenHeight = 1280) {
        SetScreenSize(screenWidth, screenHeight);
    }

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    // Screen pixels per world unit.
    float Scale() const { return scale_; }

    Vec3 WorldToScreen(const Vec3& world) const;
    Vec3 ScreenToWorld(const Vec3& screen) const;
    // The canvas as it lies on the screen, in pixels from the bottom-left corner.
    Vec2 CanvasOrigin() const {
        return {centerX_ - DESIGN_WIDTH * 0.5f * scale_, centerY_ - DESIGN_HEIGHT * 0.5f * scale_};
    }
    Vec2 CanvasSize() const { return {DESIGN_WIDTH * scale_, DESIGN_HEIGHT * scale_}; }

  private:
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1;
    float centerX_ = 0;
    float centerY_ = 0;
};

}  // namespace engine
