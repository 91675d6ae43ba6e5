#include "core/BallX.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameX.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace GAME {

void BallX::Init(GameManager* manager, int x_, float time_) {
    gameManager = manager;
    gameX = manager->gameX;
    x = x_;
    currentTime = 0;
    time = time_;
    if (xLabel)
        xLabel->SetText("x" + std::to_string(x));
    if (timeProgressBar)
        timeProgressBar->SetFillAmount(0);
}

void BallX::Tick() {
    // Counts in every phase, pause included: a multiplier lasts 30 s of screen time.
    if (currentTime >= time)
        return;
    currentTime += DeltaTime();
    if (timeProgressBar)
        timeProgressBar->SetFillAmount(currentTime / time);
    if (currentTime >= time)
        gameX->RemoveX(&GetNode());
}

}  // namespace GAME
