#pragma once

#include <string>

#include "persistence/Position.h"

namespace GAME {

// One field ball of the saved game.
struct BallDataItem {
    std::string type;
    int color = 0;
    int numberSpawn = 0;  // -1 for a ball that came from a shot
    Position position;

    BallDataItem() = default;
    BallDataItem(std::string type_, int color_, int numberSpawn_, float posX, float posY)
        : type(std::move(type_)), color(color_), numberSpawn(numberSpawn_), position(posX, posY) {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("type", self.type);
        v("color", self.color);
        v("numberSpawn", self.numberSpawn);
        v("position", self.position);
    }
};

}  // namespace GAME
