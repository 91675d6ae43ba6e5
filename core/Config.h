#pragma once

#include <string_view>

namespace GAME {

// Every constant the rules read. Units: positions and distances in play-area units (the field
// node's local frame), times in seconds of frame time unless noted.
struct Config {
    static constexpr float TIME_GAME_OVER = 4;
    static constexpr int BALL_NUMBER_TYPE = 6;
    static constexpr float BALL_SIZE = 65;
    static constexpr float BALL_SIZE_COLLISION = 50;
    static constexpr float BALL_SIZE_COLLISION_NEW = 60;  // screen pixels
    static constexpr float BALL_SIZE_CHECK_COLLISION = 70;
    static constexpr float BALL_LINE_DISTANCE = 57;
    static constexpr float BALL_LOWEST = -335;
    static constexpr int BALL_SPEED = 1;
    static constexpr int NUMBER_BALL_LINE = 7;
    static constexpr int NUMBER_BALL_EVEN = 8;
    static constexpr int NUMBER_BALL_ODD = 9;
    static constexpr int BALL_SHOOT_SPEED = 65;  // units per 1/60 s
    static constexpr float BALL_SHOOT_MIN_ANGLE = -85;
    static constexpr float BALL_SHOOT_MAX_ANGLE = 85;
    static constexpr float BALL_SHOOT_TIME = 0.25f;
    static constexpr float BALL_MOVE_TIME_SPAWN = 60.0f;
    static constexpr float BALL_MOVE_TIME_ALERT_1 = 57.5f;
    static constexpr float BALL_MOVE_TIME_ALERT_2 = 58.0f;
    static constexpr int BALL_NEW_DEFAULT_SPEED = 100;
    static constexpr int BALL_NEW_ADD_SPEED = 100;
    static constexpr int BALL_NEW_MAX_SPEED = 500;
    static constexpr int BALL_NEW_SCORE = 250;
    static constexpr float BALL_NEW_TIME_SAVE = 1.0f;
    static constexpr int NUMBER_COMBO_SHOW_BOM = 9;
    static constexpr float BALL_BONUS_X_TIME = 30;
    static constexpr float BALL_BONUS_TIME = 10;
    static constexpr int BALL_BONUS_MIN_TIME = 10;
    static constexpr int BALL_BONUS_MAX_TIME = 30;
    static constexpr float BALL_BONUS_UP_SPEED = 600;
    static constexpr float BALL_BONUS_UP_DISTANCE = 130;
    static constexpr int BALL_REVIVE_TARGET = 0;
    static constexpr int REVIVE_TIME = 0;
    static constexpr int REVIVE_TIME_WAITTING = 10;
    static constexpr float HINT_DEFAULT_DISTANCE = 300;
    static constexpr float HINT_DEFAULT_ANGLE = 0;
    static constexpr float START_Y = 150;
    static constexpr float START_SPEED = -750;
    static constexpr int NUMBER_CHECK_COLLISION = 5;
    static constexpr float DELTA_CHECK_SAME_POSITION = 5;
    static constexpr int NUMBER_BALL_COLOR_DEFAULT = 3;
    static constexpr int TIME_SHOW_GIFT_FORM = 40;
    static constexpr int LEVEL_SHOW_GIFT_FORM = 1;

    // Declared alongside the others; the rules use the side limit of the shot (+-263) instead.
    static constexpr float WALL_MIN_X = -295;
    static constexpr float WALL_MAX_X = 295;
    static constexpr float BALL_SHAKE_TIME = 10;
    static constexpr int DEVICE_ID_LENGTH = 25;
    static constexpr int XHR_TIMEOUT = 10;
    static constexpr int TIME_LIMIT_INTERSTITIAL_AD = 120;
    static constexpr int TIME_LIMIT_APP_OPEN_AD = 120;

    // The side limit of slots and of a flying shot's centre.
    static constexpr float SIDE_LIMIT_X = 263;

    // Ball types, compared as exact, case-sensitive strings; any other string is a plain ball.
    static constexpr std::string_view BALL_TYPE_NORMAL = "NORMAL";
    static constexpr std::string_view BALL_TYPE_X2 = "X2";
    static constexpr std::string_view BALL_TYPE_X3 = "X3";
    static constexpr std::string_view BALL_TYPE_X4 = "X4";
    static constexpr std::string_view BALL_TYPE_SCORE_5 = "SCORE_5";
    static constexpr std::string_view BALL_TYPE_SCORE_10 = "SCORE_10";
    static constexpr std::string_view BALL_TYPE_SCORE_15 = "SCORE_15";
    static constexpr std::string_view BALL_TYPE_SCORE_20 = "SCORE_20";
    static constexpr std::string_view BALL_TYPE_UP = "UP";
    static constexpr std::string_view BALL_TYPE_BOM = "BOM";
};

}  // namespace GAME
