#pragma once

#include <string>

namespace GAME {

// A shooter ball of the saved game.
struct BallShootItem {
    std::string type;
    int color = 0;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("type", self.type);
        v("color", self.color);
    }
};

}  // namespace GAME
