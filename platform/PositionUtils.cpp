/*
 * Converts positions by chaining two steps, with world space in the middle: the main camera links
 * screen and world, and a node links world and its own local space. No state is kept.
 */
#include "platform/PositionUtils.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace TROX {

namespace {
// Looked up on each call, so a conversion uses the camera of the runtime that is current at that
// moment.
const engine::Camera& MainCamera() {
    return engine::Runtime::Current().GetCamera();
}
}  // namespace

engine::Vec3 PositionUtils::GetScreenPositionFromWorld(const engine::Node& node) {
    return MainCamera().WorldToScreen(node.WorldPosition());
}

engine::Vec3 PositionUtils::GetWorldPositionFromScreen(const engine::Vec3& screenPosition) {
    return MainCamera().ScreenToWorld(screenPosition);
}

engine::Vec3 PositionUtils::GetScreenPositionFromLocal(const engine::Node& node,
                                                       const engine::Vec3& localPosition) {
    // Local to world has to come first, because the camera only takes world positions.
    return MainCamera().WorldToScreen(node.LocalToWorld(localPosition));
}

engine::Vec3 PositionUtils::GetLocalPositionFromScreen(const engine::Node& node,
                                                       const engine::Vec3& screenPosition) {
    // The reverse order of GetScreenPositionFromLocal: screen to world by the camera, then world
    // to the node's space.
    return node.WorldToLocal(MainCamera().ScreenToWorld(screenPosition));
}

engine::Vec3 PositionUtils::WorldToLocalPosition(const engine::Node& node,
                                                 const engine::Vec3& worldPosition) {
    return node.WorldToLocal(worldPosition);
}

engine::Vec3 PositionUtils::GetLocalPositionOfBInA(const engine::Node& objectB,
                                                   const engine::Node& objectA) {
    // World space is the common ground, so the two nodes need not be related in the tree.
    return objectA.WorldToLocal(objectB.WorldPosition());
}

float PositionUtils::GetDistanceTwoPosition(const engine::Vec3& pointA,
                                            const engine::Vec3& pointB) {
    return engine::Vec3::Distance(pointA, pointB);
}

}  // namespace TROX
