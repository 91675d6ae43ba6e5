/*
 * Holds the keys under which Common.cpp keeps its settings in the preference store, one key for
 * each setting there. A key is part of the saved data: if its text changes, values saved under the
 * old text are no longer found and the default applies again. Two settings must not share a key,
 * or they would overwrite each other. Defaults and value types stand beside each StoredSetting in
 * Common.cpp.
 */
#pragma once

#include <string_view>

namespace TROX {

// Preference keys of the ad and tuning settings; each constant's name is its value.
struct Constants {
    // A view of a string literal, like the other keys here; literals last for the whole run, so
    // the view stays valid without a copy.
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_AOA = "SAVE_LOCAL_IS_SHOW_ADS_AOA";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_INTEREST =
        "SAVE_LOCAL_IS_SHOW_ADS_INTEREST";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_REWARD =
        "SAVE_LOCAL_IS_SHOW_ADS_REWARD";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_BANNER =
        "SAVE_LOCAL_IS_SHOW_ADS_BANNER";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_BREAK_GAME =
        "SAVE_LOCAL_IS_SHOW_ADS_BREAK_GAME";
    // Spelled MERC, while the name in AdFormat is "mrec"; the two texts are not interchangeable.
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_MERC = "SAVE_LOCAL_IS_SHOW_ADS_MERC";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_NATIVE =
        "SAVE_LOCAL_IS_SHOW_ADS_NATIVE";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_NATIVE_FORM =
        "SAVE_LOCAL_IS_SHOW_ADS_NATIVE_FORM";
    // The three TIME_DELAY keys hold whole seconds, unlike the switches around them.
    static constexpr std::string_view SAVE_LOCAL_TIME_DELAY_SHOW_INTEREST =
        "SAVE_LOCAL_TIME_DELAY_SHOW_INTEREST";
    static constexpr std::string_view SAVE_LOCAL_TIME_DELAY_SHOW_REWARD =
        "SAVE_LOCAL_TIME_DELAY_SHOW_REWARD";
    static constexpr std::string_view SAVE_LOCAL_TIME_DELAY_SHOW_ADS_NATIVE_FORM =
        "SAVE_LOCAL_TIME_DELAY_SHOW_ADS_NATIVE_FORM";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_FORM_RIVIVE =
        "SAVE_LOCAL_IS_SHOW_ADS_FORM_RIVIVE";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_FORM_UPDATE_NICKNAME =
        "SAVE_LOCAL_IS_SHOW_ADS_FORM_UPDATE_NICKNAME";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_OVER =
        "SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_OVER";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_PAUSE =
        "SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_PAUSE";
    static constexpr std::string_view SAVE_LOCAL_IS_SHOW_ADS_LANDING =
        "SAVE_LOCAL_IS_SHOW_ADS_LANDING";
    // This key and the next lack the IS_ of the other switches, so a key cannot be built from a
    // fixed prefix.
    static constexpr std::string_view SAVE_LOCAL_SHOW_ADS_LOADING_MENU =
        "SAVE_LOCAL_SHOW_ADS_LOADING_MENU";
    static constexpr std::string_view SAVE_LOCAL_SHOW_ADS_LOADING_START_GAME =
        "SAVE_LOCAL_SHOW_ADS_LOADING_START_GAME";

    // The gameplay keys start here and carry no SAVE_LOCAL_ prefix.
    static constexpr std::string_view BALL_REVIVE_TARGET = "BALL_REVIVE_TARGET";
    static constexpr std::string_view REVIVE_TIME = "REVIVE_TIME";
    static constexpr std::string_view REVIVE_TIME_WAITTING = "REVIVE_TIME_WAITTING";
    static constexpr std::string_view BALL_SHOOT_SPEED = "BALL_SHOOT_SPEED";
    // Holds a float; the other gameplay keys hold ints.
    static constexpr std::string_view BALL_SHOOT_TIME = "BALL_SHOOT_TIME";
    static constexpr std::string_view BALL_NEW_DEFAULT_SPEED = "BALL_NEW_DEFAULT_SPEED";
    static constexpr std::string_view BALL_NEW_ADD_SPEED = "BALL_NEW_ADD_SPEED";
    static constexpr std::string_view BALL_NEW_MAX_SPEED = "BALL_NEW_MAX_SPEED";
    static constexpr std::string_view BALL_NEW_SCORE = "BALL_NEW_SCORE";
    static constexpr std::string_view TIME_SHOW_GIFT_FORM = "TIME_SHOW_GIFT_FORM";
    static constexpr std::string_view LEVEL_SHOW_GIFT_FORM = "LEVEL_SHOW_GIFT_FORM";
    static constexpr std::string_view BALL_SPEED = "BALL_SPEED";
};

}  // namespace TROX
