#pragma once

#include <functional>

#include "engine/Routine.h"
#include "engine/Vec3.h"
#include "screens/Easing.h"

namespace engine {
class Node;
}

namespace TROX {

// Timed steps shared by the motion effects, as routines to await.
class Tween {
  public:
    // Runs step(elapsed / duration) once a frame until duration has passed; elapsed grows by the
    // frame delta before each step, so the last ratio may pass 1 a little. The caller sets its
    // exact end value afterwards.
    static engine::Routine Over(float duration, std::function<void(float ratio)> step);
    // The node's alpha from its present value to `to`, eased in and out, ending exactly on it.
    static engine::Routine Fade(engine::Node& node, float to, float duration);
    // The node's scale from its present value to `to` along the curve: the first frame shows
    // the start, time grows by the frame delta after each frame, and it ends exactly on `to`.
    static engine::Routine ScaleTo(engine::Node& node, engine::Vec3 to, float duration,
                                   Easing::Curve curve);
};

}  // namespace TROX
