/*
 * Fades the node in after one delay. With startDelay 1 and duration 2, each loop then rises for
 * two seconds, rests for one and jumps back to minAlpha.
 */
#include "screens/ChangeOpacityWithCanvasGroup.h"

#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace TROX {

engine::Routine ChangeOpacityWithCanvasGroup::Run() {
    if (!GetNode().HasAlphaGroup())
        co_return;
    SetAlpha(minAlpha);
    co_await engine::Seconds{startDelay};
    for (;;) {
        SetAlpha(minAlpha);
        co_await FadeTo(maxAlpha);
        if (!loopEffect)
            break;
        co_await engine::Seconds{startDelay};
    }
}

}  // namespace TROX
