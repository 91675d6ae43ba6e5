#pragma once

#include "engine/Component.h"

namespace engine {

class Image;

// A bar whose fill image shows a value from 0 to 1, left to right.
class ProgressBar : public Component {
  public:
    void SetFill(Image* fill) { fill_ = fill; }
    float Value() const { return value_; }
    void SetValue(float value);

  private:
    Image* fill_ = nullptr;
    float value_ = 0;
};

}  // namespace engine
