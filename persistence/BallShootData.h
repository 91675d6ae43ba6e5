#pragma once

#include <string>

#include "persistence/BallShootItem.h"

namespace GAME {

// The ball in the launcher and the one in the next slot.
struct BallShootData {
    BallShootItem ballShoot;
    BallShootItem ballNext;

    BallShootData() = default;
    BallShootData(std::string ballShootType, int ballShootColor, std::string ballNextType,
                  int ballNextColor)
        : ballShoot{std::move(ballShootType), ballShootColor},
          ballNext{std::move(ballNextType), ballNextColor} {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("ballShoot", self.ballShoot);
        v("ballNext", self.ballNext);
    }
};

}  // namespace GAME
