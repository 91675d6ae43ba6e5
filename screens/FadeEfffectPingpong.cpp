/*
 * Waits only once; each round ends at minAlpha, where the next begins, so looping makes no jump.
 */
#include "screens/FadeEfffectPingpong.h"

#include "engine/RoutineWaits.h"

namespace GAME {

engine::Routine FadeEfffectPingpong::Run() {
    SetAlpha(minAlpha);
    co_await engine::Seconds{startDelay};
    do {
        co_await FadeTo(maxAlpha);
        co_await FadeTo(minAlpha);
    } while (loopEffect);
}

}  // namespace GAME
