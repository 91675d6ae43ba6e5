#pragma once

#include "app/sound/Track.h"

namespace sound {

// The recipes of the game's sound effects, one function a clip, each returning the raw mix; the
// sound book levels and finishes them.
class Effects {
  public:
    static Track Button();
    static Track Shoot();
    static Track Collision();
    static Track Explose();
    static Track EggExplose();
    static Track EggNewExplose();
    static Track Bomb();
    static Track StartGame();
    static Track GameOver();
    static Track AlertGameOver();
    static Track AlertNewBall();
    static Track Time();
    static Track Tick();
    // Combo stingers, level 1 (a combo of three) to 7: higher, longer and brighter each level.
    static Track Combo(int level);

  private:
    static void Crack(Track& track, double at, float size, unsigned seed);
};

}  // namespace sound
