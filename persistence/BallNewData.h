#pragma once

#include "persistence/BallNewItem.h"

namespace GAME {

// The moving ball's cycle in the saved game. With no moving ball on screen, ballNew is written
// as zeros.
struct BallNewData {
    float time = 0;
    float speed = 0;
    BallNewItem ballNew;

    BallNewData() = default;
    BallNewData(float time_, float speed_) : time(time_), speed(speed_) {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("time", self.time);
        v("speed", self.speed);
        v("ballNew", self.ballNew);
    }
};

}  // namespace GAME
