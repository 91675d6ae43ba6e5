/*
 * Draws colours and bonus types from the runtime's random generator; the manager must be set
 * before the first colour is drawn, as its colour count bounds the range.
 */
#include "core/GameRandom.h"

#include <array>

#include "core/Config.h"
#include "core/GameManager.h"

namespace GAME {

namespace {
constexpr std::array<std::string_view, 8> BONUS_TYPES = {
    Config::BALL_TYPE_X2,       Config::BALL_TYPE_X3,      Config::BALL_TYPE_X4,
    Config::BALL_TYPE_UP,       Config::BALL_TYPE_SCORE_5, Config::BALL_TYPE_SCORE_10,
    Config::BALL_TYPE_SCORE_15, Config::BALL_TYPE_SCORE_20};
}

int GameRandom::GetRandomBallColor() {
    return GetRuntime().GetRandom().Range(0, gameManager->GetNumberBallColor());
}

std::string_view GameRandom::GetRandomBallBonus() {
    // The 8 has to match the size of BONUS_TYPES.
    return BONUS_TYPES[std::size_t(GetRuntime().GetRandom().Range(0, 8))];
}

}  // namespace GAME
