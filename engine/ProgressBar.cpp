/*
 * Clamps the value to 0 to 1, keeps it, and passes it to the fill image when one is set.
 */
#include "engine/ProgressBar.h"

#include <algorithm>

#include "engine/Image.h"

namespace engine {

void ProgressBar::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (fill_)
        fill_->SetFillAmount(value_);
}

}  // namespace engine
