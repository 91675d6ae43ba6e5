#pragma once

#include <string_view>

namespace GAME {

// The icons of the eight bonus types, one sprite each, set in the scene.
struct BonusIcons {
    int x2SpriteFrame = 0, x3SpriteFrame = 0, x4SpriteFrame = 0, score5SpriteFrame = 0,
        score10SpriteFrame = 0, score15SpriteFrame = 0, score20SpriteFrame = 0, upSpriteFrame = 0;

    // The icon of a type; 0 for "NORMAL", "BOM" and any other string.
    int For(std::string_view type) const;
};

}  // namespace GAME
