#pragma once

namespace GAME {

// The moving ball on screen in the saved game; all zero means none.
struct BallNewItem {
    float x = 0;
    float y = 0;
    int color = 0;

    BallNewItem() = default;
    BallNewItem(float x_, float y_, int color_) : x(x_), y(y_), color(color_) {}
    bool IsNull() const { return x == 0 && y == 0 && color == 0; }

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("x", self.x);
        v("y", self.y);
        v("color", self.color);
    }
};

}  // namespace GAME
