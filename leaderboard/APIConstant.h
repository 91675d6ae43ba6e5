#pragma once

#include <string>
#include <string_view>

namespace GAME {

// Where the leaderboard lives: the base URL (a setting of the build, named "HOST", whose path
// ends in '/') and the endpoint paths that follow it directly.
struct APIConstant {
    static constexpr std::string_view HOST_SETTING = "HOST";
    static constexpr std::string_view HOST_DEFAULT = "http://127.0.0.1:8787/id/";
    static std::string HOST();

    static constexpr std::string_view API_UPDATE_NICK_NAME = "leaderboard/update_nickname";
    static constexpr std::string_view API_UPDATE_SCORE = "leaderboard/update_score";
    static constexpr std::string_view API_GET_TOP = "leaderboard/get_top";
    static constexpr std::string_view API_GET_TOP_1 = "leaderboard/get_top1";
};

}  // namespace GAME
