/*
 * Turns a phase into its text name.
 */
#include "core/GameState.h"

namespace GAME {

const char* GameState::Name(State state) {
    switch (state) {
        case State::STOP:
            return "STOP";
        case State::PREPARING:
            return "PREPARING";
        case State::READY:
            return "READY";
        case State::PLAY:
            return "PLAY";
        case State::PAUSE:
            return "PAUSE";
        case State::GAME_OVER:
            return "GAME_OVER";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it then
    // reads as STOP.
    return "STOP";
}

}  // namespace GAME
