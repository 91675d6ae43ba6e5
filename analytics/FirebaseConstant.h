/*
 * Holds the event names as compile-time constants, so that senders share one spelling. The views
 * point to string literals and stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace TROX {

// The analytics facade's event names, as the analytics backend knows them.
struct FirebaseConstant {
    static constexpr std::string_view EVENT_APP_OPEN = "event_app_open";
    // Same text as AnalyticController::FIRST_OPEN_KEY, but a separate constant: renaming the event
    // leaves the stored mark valid, while a new key would report the first open again.
    static constexpr std::string_view EVENT_FIRST_OPEN = "event_first_open";
    static constexpr std::string_view EVENT_SHARE = "event_share";
    // A prefix for AnalyticController, which appends the level directly, as it does for
    // EVENT_WIN_GAME.
    static constexpr std::string_view EVENT_PLAY_GAME = "event_play_game";
    static constexpr std::string_view EVENT_WIN_GAME = "event_win_game";
    static constexpr std::string_view EVENT_SHOW_BANNER = "event_show_banner";
    static constexpr std::string_view EVENT_SHOW_APP_OPEN = "event_show_app_open";
    static constexpr std::string_view EVENT_SHOW_REWARD = "event_show_reward";
    static constexpr std::string_view EVENT_REWARD_SUCCESS = "event_reward_success";
    static constexpr std::string_view EVENT_REWARD_FAILURE = "event_reward_failure";
    static constexpr std::string_view EVENT_SHOW_INTERSTITIAL = "event_show_interstitial";
    static constexpr std::string_view EVENT_INTERSTITIAL_SUCCESS = "event_interstitial_success";
    static constexpr std::string_view EVENT_INTERSTITIAL_FAILURE = "event_interstitial_failure";
    // Also a prefix there: an underscore and the number follow.
    static constexpr std::string_view EVENT_RATING = "event_rating";
    static constexpr std::string_view EVENT_CHALLENGE = "event_challenge";
    static constexpr std::string_view EVENT_UPDATE_NICKNAME = "event_update_nickname";
};

}  // namespace TROX
