#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace GAME {

// One shard of a burst: flies out of the burst's origin, curves down and fades.
class BallExplosePiece : public engine::Component {
  public:
    // Set in the scene (the burst template): the image, and the shard images of each colour.
    engine::Image* pieceSprite = nullptr;
    std::vector<int> piece1SpriteFrames, piece2SpriteFrames, piece3SpriteFrames, piece4SpriteFrames,
        piece5SpriteFrames, piece6SpriteFrames;

    // Back at the burst's origin, opaque, turned at random.
    void Reset();
    void Init(int color);
    float GetSpeedX() const { return speedX; }
    float GetSpeedY() const { return speedY; }
    float GetAcceleration() const { return acceleration; }

  protected:
    void OnStarted() override;
    void Tick() override;

  private:
    const std::vector<int>& SpriteFrames() const;

    float speedX = 0;
    float speedY = 0;
    float acceleration = 0;
    int color = 0;
    bool isInitSuccess = false;
};

}  // namespace GAME
