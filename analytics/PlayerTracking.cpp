#include "analytics/PlayerTracking.h"

#include "analytics/AnalyticController.h"
#include "engine/Runtime.h"

namespace GAME {

void PlayerTracking::Send(std::string_view eventName, std::string_view debugLine) {
    TROX::AnalyticController::LogEvent(eventName, {});
    GetRuntime().GetLog().Info(debugLine);
}

void PlayerTracking::TrackRewardAdButton() {
    Send("reward_ad_button_click", "Reward Ad Button Clicked");
}
void PlayerTracking::TrackAdRewardSuccess() {
    Send("ad_reward_success", "Rewarded Ad Successfully Watched");
}
void PlayerTracking::TrackAdRewardFailure() {
    Send("ad_reward_failure", "Rewarded Ad Failed");
}
void PlayerTracking::TrackReplayButton() {
    Send("replay_button_click", "Replay Button Clicked");
}
void PlayerTracking::TrackResetButton() {
    Send("reset_button_click", "Reset Button Clicked");
}
void PlayerTracking::TrackShowMenuButton() {
    Send("show_menu_button_click", "Show Menu Button Clicked");
}
void PlayerTracking::TrackRateButton() {
    Send("rate_button_click", "Rate Button Clicked");
}
void PlayerTracking::TrackResumeButton() {
    Send("resume_button_click", "Resume Button Clicked");
}
void PlayerTracking::TrackShareButton() {
    Send("share_button_click", "Share Button Clicked");
}
void PlayerTracking::TrackRankButton() {
    Send("rank_button_click", "Rank Button Clicked");
}
void PlayerTracking::TrackGiftRewardButton() {
    Send("gift_reward_button_click", "Gift Reward Button Clicked");
}
void PlayerTracking::TrackGiftFreeButton() {
    Send("gift_free_button_click", "Gift Free Button Clicked");
}

}  // namespace GAME
