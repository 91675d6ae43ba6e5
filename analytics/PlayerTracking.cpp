/*
 * Turns game events into analytics events, each with a matching debug line. The public methods
 * build their parameters and pass them through Send, the one place that talks to the service. The
 * component callbacks open a session on start or return to the foreground and close it on
 * background or destruction, with isSessionActive keeping the pairs matched. The counters raised
 * by deaths, restarts and watched ads go out again when a session ends.
 */
#include "analytics/PlayerTracking.h"

#include <charconv>

#include "analytics/AnalyticsService.h"
#include "engine/Runtime.h"

namespace GAME {

namespace {

// A number as the debug lines show it: the shortest text that reads back to the same value.
template <class Number>
std::string Text(Number value) {
    // An int needs at most 11 characters and the shortest form of a float fewer than 20, so the
    // buffer cannot run out and the error code is not looked at.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void PlayerTracking::Send(std::string_view eventName,
                          std::vector<TROX::AnalyticsParameter> parameters,
                          std::string_view debugLine) {
    // Without a service the event is dropped, not queued, and the debug line is still written.
    if (TROX::AnalyticsService* service = TROX::AnalyticsService::DefaultInstance())
        service->LogEvent(eventName, std::move(parameters));
    GetRuntime().GetLog().Info(debugLine);
}

void PlayerTracking::OnStarted() {
    StartSession();
}

// A switch away and back gives two sessions, so the time spent in the background is in neither
// duration.
void PlayerTracking::OnAppBackground(bool paused) {
    if (paused)
        EndSession();
    else
        StartSession();
}

// If the app was already in the background, the session is closed and this sends no second
// game_end.
void PlayerTracking::OnDestroyed() {
    EndSession();
}

void PlayerTracking::StartSession() {
    // Both the component's start and a foreground notice come here; the first opens the session
    // and the other must not restart its clock.
    if (isSessionActive)
        return;
    sessionStartTime = float(GetRuntime().GetClock().RunningSeconds());
    Send("game_start", {}, "Game Session Started");
    isSessionActive = true;
}

void PlayerTracking::EndSession() {
    if (!isSessionActive)
        return;
    // A session opened at 12.5 running seconds and closed at 72.75 logs 60.25.
    const float duration = float(GetRuntime().GetClock().RunningSeconds()) - sessionStartTime;
    // The counters are sent but not reset: two deaths in a first session and one in the next log
    // total_deaths 2, then 3.
    Send("game_end",
         {{"session_duration", double(duration)},
          {"total_restarts", std::int64_t(totalRestarts)},
          {"total_deaths", std::int64_t(totalDeaths)},
          {"total_ads_watched", std::int64_t(totalAdsWatched)},
          {"total_revenue", double(totalRevenue)}},
         "Game Session Ended - Duration: " + Text(duration) +
             " seconds, Restarts: " + Text(totalRestarts) + ", Deaths: " + Text(totalDeaths) +
             ", Ads Watched: " + Text(totalAdsWatched) + ", Revenue: $" + Text(totalRevenue));
    isSessionActive = false;
}

void PlayerTracking::LogPlayerAction(std::string_view actionName) {
    Send("player_action", {{"action_name", std::string(actionName)}},
         "Player Action Logged: " + std::string(actionName));
}

void PlayerTracking::TrackDeath() {
    // Counted before sending, so the first death reports 1.
    ++totalDeaths;
    Send("player_death", {{"total_deaths", std::int64_t(totalDeaths)}},
         "Player Died. Total Deaths: " + Text(totalDeaths));
}

void PlayerTracking::TrackRestart() {
    ++totalRestarts;
    Send("game_restart", {{"total_restarts", std::int64_t(totalRestarts)}},
         "Game Restarted. Total Restarts: " + Text(totalRestarts));
}

void PlayerTracking::TrackAdWatched(float revenueEarned) {
    ++totalAdsWatched;
    totalRevenue += revenueEarned;
    // The event carries this ad's own revenue; the running sum goes out with game_end. Ads earning
    // 0.5 and 0.25 send those amounts here and 0.75 there.
    Send("ad_watched",
         {{"total_ads_watched", std::int64_t(totalAdsWatched)},
          {"revenue_earned", double(revenueEarned)}},
         "Ad Watched. Total Ads: " + Text(totalAdsWatched) + ", Revenue Earned: $" +
             Text(revenueEarned));
}

void PlayerTracking::TrackItemState(std::string_view itemName, bool isActive) {
    // The event carries the state as the number 1 or 0, the debug line as True or False.
    Send("item_state_change",
         {{"item_name", std::string(itemName)}, {"is_active", std::int64_t(isActive ? 1 : 0)}},
         "Item State Changed: " + std::string(itemName) +
             " Active: " + (isActive ? "True" : "False"));
}

// Leaves totalAdsWatched alone, which TrackAdWatched raises. Like the button methods below, it
// sends no parameters and does not look at the session.
void PlayerTracking::TrackAdRewardSuccess() {
    Send("ad_reward_success", {}, "Rewarded Ad Successfully Watched");
}
void PlayerTracking::TrackAdRewardFailure() {
    Send("ad_reward_failure", {}, "Rewarded Ad Failed");
}
void PlayerTracking::TrackGameStartButton() {
    Send("game_start_button_click", {}, "Game Start Button Clicked");
}
void PlayerTracking::TrackRewardAdButton() {
    Send("reward_ad_button_click", {}, "Reward Ad Button Clicked");
}
void PlayerTracking::TrackReplayButton() {
    Send("replay_button_click", {}, "Replay Button Clicked");
}
void PlayerTracking::TrackPauseButton() {
    Send("pause_button_click", {}, "Pause Button Clicked");
}
void PlayerTracking::TrackResetButton() {
    Send("reset_button_click", {}, "Reset Button Clicked");
}
void PlayerTracking::TrackShowMenuButton() {
    Send("show_menu_button_click", {}, "Show Menu Button Clicked");
}
void PlayerTracking::TrackRateButton() {
    Send("rate_button_click", {}, "Rate Button Clicked");
}
void PlayerTracking::TrackResumeButton() {
    Send("resume_button_click", {}, "Resume Button Clicked");
}
void PlayerTracking::TrackChallengeButton() {
    Send("challenge_button_click", {}, "Challenge Button Clicked");
}
void PlayerTracking::TrackShareButton() {
    Send("share_button_click", {}, "Share Button Clicked");
}
void PlayerTracking::TrackRankButton() {
    Send("rank_button_click", {}, "Rank Button Clicked");
}
void PlayerTracking::TrackGiftRewardButton() {
    Send("gift_reward_button_click", {}, "Gift Reward Button Clicked");
}
void PlayerTracking::TrackGiftFreeButton() {
    Send("gift_free_button_click", {}, "Gift Free Button Clicked");
}

}  // namespace GAME
