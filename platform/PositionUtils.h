#pragma once

#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace TROX {

// Conversions between screen pixels (origin bottom-left), the world and a node's local space,
// through the main camera.
class PositionUtils {
  public:
    static engine::Vec3 GetScreenPositionFromWorld(const engine::Node& node);
    static engine::Vec3 GetWorldPositionFromScreen(const engine::Vec3& screenPosition);
    static engine::Vec3 GetScreenPositionFromLocal(const engine::Node& node,
                                                   const engine::Vec3& localPosition);
    static engine::Vec3 GetLocalPositionFromScreen(const engine::Node& node,
                                                   const engine::Vec3& screenPosition);
    static engine::Vec3 WorldToLocalPosition(const engine::Node& node,
                                             const engine::Vec3& worldPosition);
    // The world position of node B in node A's local space.
    static engine::Vec3 GetLocalPositionOfBInA(const engine::Node& objectB,
                                               const engine::Node& objectA);
    static float GetDistanceTwoPosition(const engine::Vec3& pointA, const engine::Vec3& pointB);
};

}  // namespace TROX
