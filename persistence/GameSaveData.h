/*
 * Gathers the parts of an unfinished game into one record, which SaveData writes as JSON and later
 * parses back. Each part lists its own fields, and this record only names the parts.
 */
#pragma once

#include "persistence/BallData.h"
#include "persistence/BallNewData.h"
#include "persistence/BallShootData.h"
#include "persistence/InfoData.h"

namespace GAME {

// The saved unfinished game, stored as one JSON text under "GAME_DATA".
struct GameSaveData {
    BallData ballData;
    BallNewData ballNewData;
    BallShootData ballShootData;
    InfoData infoData;
    int numberBallColor = 0;

    GameSaveData() = default;
    // The parts that own strings or vectors are moved in; the other two hold only numbers, so a
    // copy costs the same.
    GameSaveData(BallData ballData_, InfoData info, BallNewData ballNewData_,
                 BallShootData ballShootData_, int numberBallColor_)
        : ballData(std::move(ballData_)),
          ballNewData(ballNewData_),
          ballShootData(std::move(ballShootData_)),
          infoData(info),
          numberBallColor(numberBallColor_) {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("ballData", self.ballData);
        v("ballNewData", self.ballNewData);
        v("ballShootData", self.ballShootData);
        v("infoData", self.infoData);
        v("numberBallColor", self.numberBallColor);
    }
};

}  // namespace GAME
