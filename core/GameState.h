/*
 * Keeps one phase value for the whole process, with a setter and a test for each phase. Setting a
 * phase just replaces the value: no transition is checked and nobody is notified, so the caller
 * has to tell the components itself. Exactly one test holds at a time, given a declared phase.
 */
#pragma once

namespace GAME {

// The current phase of the game, process-wide. Only the orchestrator changes it.
class GameState {
  public:
    enum class State { STOP = 0, PREPARING = 1, READY = 2, PLAY = 3, PAUSE = 4, GAME_OVER = 5 };

    static State CurrentState() { return currentState; }
    static void SetState(State state) { currentState = state; }
    static const char* Name(State state);

    static void SetStop() { currentState = State::STOP; }
    static void SetPreparing() { currentState = State::PREPARING; }
    static void SetReady() { currentState = State::READY; }
    static void SetPlay() { currentState = State::PLAY; }
    static void SetPause() { currentState = State::PAUSE; }
    static void SetGameOver() { currentState = State::GAME_OVER; }

    static bool IsStop() { return currentState == State::STOP; }
    static bool IsPreparing() { return currentState == State::PREPARING; }
    static bool IsReady() { return currentState == State::READY; }
    static bool IsPlay() { return currentState == State::PLAY; }
    static bool IsPause() { return currentState == State::PAUSE; }
    static bool IsGameOver() { return currentState == State::GAME_OVER; }

  private:
    // Inline, so every source file that includes this header shares the same variable.
    static inline State currentState = State::STOP;
};

}  // namespace GAME
