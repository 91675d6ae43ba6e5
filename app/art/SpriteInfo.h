#pragma once

#include <string>

namespace art {

// One catalogued sprite: its name and its size in design-canvas units (720 x 1280 portrait).
struct SpriteInfo {
    std::string name;
    float width;
    float height;
};

}  // namespace art
