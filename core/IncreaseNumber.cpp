/*
 * Rolls a shown number up to a target. AddNumber moves the target and sets the step, and Tick adds
 * that step each frame until the target is reached; SetNumber skips the roll.
 */
#include "core/IncreaseNumber.h"

#include <algorithm>

#include "core/Music.h"
#include "engine/Text.h"
#include "platform/Utils.h"

namespace GAME {

void IncreaseNumber::Init(GameHost* game_, Music* music_) {
    game = game_;
    music = music_;
}

void IncreaseNumber::SetNumber(float n) {
    currentNumber = n;
    number = n;
    InitNumberLabel();
}

void IncreaseNumber::AddNumber(int add) {
    number += float(add);
    InitValueIncrease(add);
}

// The step comes from the whole remaining distance, so adding during a roll includes what is left
// of it. With timeIncrease 1, a gap of 120 gives 2 per frame; a gap of 3 would give 0.05 and is
// raised to 0.15.
void IncreaseNumber::InitValueIncrease(int) {
    // A per-frame step: the roll lasts timeIncrease seconds at 60 frames per second.
    increaseValue = std::max(MIN_STEP, (number - currentNumber) / (timeIncrease * 60));
}

void IncreaseNumber::InitNumberLabel() {
    if (numberLabel) {
        numberLabel->SetText(TROX::Utils::NumberWithCommas(static_cast<long long>(currentNumber)));
    }
}

void IncreaseNumber::Tick() {
    if (currentNumber < number) {
        currentNumber += increaseValue;
        InitNumberLabel();
        if (sound) {
            time += DeltaTime();
            if (time > TICK_TIME) {
                time = 0;
                if (music)
                    music->PlayTick();
            }
        }
    } else if (currentNumber > number) {
        currentNumber = number;  // the last step overshot
        InitNumberLabel();
    }
}

}  // namespace GAME
