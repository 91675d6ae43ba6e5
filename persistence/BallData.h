#pragma once

#include <string>
#include <vector>

#include "persistence/BallDataItem.h"

namespace GAME {

// The field of the saved game: its balls from the field node's last child to its first, and the
// field's own state.
struct BallData {
    std::vector<BallDataItem> balls;
    bool revive = false;
    bool up = false;
    float targetUp = 0;
    int numberSpawn = 0;
    float timeGameOver = 0;
    std::vector<std::string> listBonus;  // oldest first

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("balls", self.balls);
        v("revive", self.revive);
        v("up", self.up);
        v("targetUp", self.targetUp);
        v("numberSpawn", self.numberSpawn);
        v("timeGameOver", self.timeGameOver);
        v("listBonus", self.listBonus);
    }
};

}  // namespace GAME
