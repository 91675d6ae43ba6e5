#pragma once

#include <string>

namespace GAME {

// The leaderboard player a Challenge game has to beat.
struct ChallengeData {
    int rank = 0;
    std::string name;
    int score = 0;
};

}  // namespace GAME
