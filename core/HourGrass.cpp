/*
 * Shows a time as two complementary fills and spins the glass once by a routine that advances
 * every frame.
 */
#include "core/HourGrass.h"

#include "core/Config.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"

namespace GAME {

void HourGrass::UpdateTime(float time) {
    // At a quarter of the spawn time the bottom is filled to 0.25 and the top to 0.75.
    const float f = time / Config::BALL_MOVE_TIME_SPAWN;
    if (bottomSprite)
        bottomSprite->SetFillAmount(f);
    if (topSprite)
        topSprite->SetFillAmount(1 - f);
}

void HourGrass::Rotate() {
    GetNode().SetLocalRotation(0);
    StartRoutine(RotateOverTime());
}

engine::Routine HourGrass::RotateOverTime() {
    float elapsed = 0;
    while (elapsed < rotateDuration) {
        GetNode().SetLocalRotation(360 * elapsed / rotateDuration);
        elapsed += DeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends before it draws the full turn, so the exact end angle is set here.
    GetNode().SetLocalRotation(360);
}

}  // namespace GAME
