#pragma once

#include <string>
#include <string_view>

namespace GAME {

// Preference keys of the game and the names it shares with the leaderboard and the scenes.
struct Constant {
    static constexpr std::string_view SAVE_GAME_DATA = "GAME_DATA";
    static constexpr std::string_view SAVE_HIGH_SCORE = "HIGH_SCORE";
    static constexpr std::string_view SAVE_LAST_SCORE = "LAST_SCORE";
    static constexpr std::string_view SAVE_SOUND = "SOUND";
    static constexpr std::string_view SAVE_MUSIC = "MUSIC";
    static constexpr std::string_view SAVE_DEVICE_ID = "DEVICE_ID";
    static constexpr std::string_view SAVE_TOP = "TOP";
    static constexpr std::string_view SAVE_TIME_GET_TOP_CHALLENGE = "TIME_GET_TOP_CHALLENGE";
    static constexpr std::string_view SAVE_COUNT_MATCH = "COUNT_MATCH";
    static constexpr std::string_view NUMBER_PLAYGAME = "NUMBER_PLAYGAME";
    static constexpr std::string_view SAVE_UPDATE_NICK_NAME = "UPDATE_NICK_NAME";
    static constexpr std::string_view SAVE_TIME_REVIVE = "TIME_REVIVE";
    // 1 once the player has taken a first shot: the aiming lesson is not shown again.
    static constexpr std::string_view SAVE_AIM_TUTORIAL = "AIM_TUTORIAL";

    static constexpr std::string_view GAME_NAME = "PLINDO";
    static constexpr std::string_view SCENE_SPLASH = "Splash";
    static constexpr std::string_view SCENE_GAME = "Game";
    static constexpr std::string_view TOP_TYPE_TODAY = "TODAY";
    static constexpr std::string_view TOP_TYPE_WEEK = "WEEK";
    static constexpr std::string_view TOP_TYPE_MONTH = "MONTH";
    static constexpr std::string_view TOP_TYPE_ALL_TIME = "ALL_TIME";

    // The store page: a setting of the build (name "GOOGLE_PLAY_URL"); the other store has none.
    static constexpr std::string_view GOOGLE_PLAY_URL_SETTING = "GOOGLE_PLAY_URL";
    static constexpr std::string_view GOOGLE_PLAY_URL_DEFAULT =
        "https://play.google.com/store/apps/details?id=com.trox.plindo";
    static std::string GOOGLE_PLAY_URL();
    static constexpr std::string_view APPLE_STORE_URL = "";
};

}  // namespace GAME
