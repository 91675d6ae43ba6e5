/*
 * Waits at minAlpha before every fade, so a loop drops from maxAlpha and pauses while faded out.
 */
#include "screens/FadeEffect.h"

#include "engine/RoutineWaits.h"

namespace GAME {

engine::Routine FadeEffect::Run() {
    do {
        SetAlpha(minAlpha);
        co_await engine::Seconds{startDelay};
        SetAlpha(minAlpha);
        co_await FadeTo(maxAlpha);
    } while (loopEffect);
}

}  // namespace GAME
