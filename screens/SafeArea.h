#pragma once

#include "engine/Component.h"

namespace TROX {

// Fits its node, a full-screen rectangle, to the part of the screen that notches and system
// bars leave free, once, when it is created. What lies outside its parent's rectangle (the
// letterbox around the design canvas) is cut off.
class SafeArea : public engine::Component {
  protected:
    void OnCreated() override;
};

}  // namespace TROX
