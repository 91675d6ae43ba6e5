/*
 * Adds speed times frame time each frame, so the turning rate does not depend on the frame rate.
 */
#include "screens/Rotate.h"

#include "engine/Node.h"

namespace TROX {

void Rotate::Tick() {
    GetNode().SetLocalRotation(GetNode().LocalRotation() + rotationSpeed * DeltaTime());
}

}  // namespace TROX
