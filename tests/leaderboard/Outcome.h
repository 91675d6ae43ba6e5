#pragma once

#include <memory>
#include <string>

#include "leaderboard/APIInitialization.h"

namespace leaderboard_test {

// What the two callbacks of one request reported. The callbacks share the record, so a late
// answer never writes into a test that has already given up.
class Outcome {
  public:
    int Successes() const { return state_->successes; }
    int Failures() const { return state_->failures; }
    bool Done() const { return Successes() + Failures() > 0; }
    // The body on success, the error on failure.
    const std::string& Text() const { return state_->text; }

    GAME::APIInitialization::Callback OnSuccess() const {
        return [state = state_](const std::string& body) {
            ++state->successes;
            state->text = body;
        };
    }
    GAME::APIInitialization::Callback OnFailure() const {
        return [state = state_](const std::string& error) {
            ++state->failures;
            state->text = error;
        };
    }

  private:
    struct State {
        int successes = 0;
        int failures = 0;
        std::string text;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace leaderboard_test
