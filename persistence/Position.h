#pragma once

namespace GAME {

// A field ball's place in the saved game, in play-area units.
struct Position {
    float x = 0;
    float y = 0;

    Position() = default;
    Position(float x_, float y_) : x(x_), y(y_) {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("x", self.x);
        v("y", self.y);
    }
};

}  // namespace GAME
