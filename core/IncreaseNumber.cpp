#include "core/IncreaseNumber.h"

#include <cmath>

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

void IncreaseNumber::InitValueIncrease(int) {}

void IncreaseNumber::InitNumberLabel() {
    if (numberLabel) {
        numberLabel->SetText(TROX::Utils::NumberWithCommas(static_cast<long long>(currentNumber)));
    }
}

void IncreaseNumber::Update() {}

}  // namespace GAME
