#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsParameter.h"
#include "engine/Component.h"

namespace GAME {

// Logs sessions (with the app's foreground state), button presses and a few counters straight
// to the analytics service, whether or not the facade is set up. Each call also writes its
// line to the debug log. The counters add up over all sessions of one run.
class PlayerTracking : public engine::Component {
  public:
    void StartSession();
    void EndSession();
    void LogPlayerAction(std::string_view actionName);
    void TrackDeath();
    void TrackRestart();
    void TrackAdWatched(float revenueEarned);
    void TrackAdRewardSuccess();
    void TrackAdRewardFailure();
    void TrackItemState(std::string_view itemName, bool isActive);
    void TrackGameStartButton();
    void TrackRewardAdButton();
    void TrackReplayButton();
    void TrackPauseButton();
    void TrackResetButton();
    void TrackShowMenuButton();
    void TrackRateButton();
    void TrackResumeButton();
    void TrackChallengeButton();
    void TrackShareButton();
    void TrackRankButton();
    void TrackGiftRewardButton();
    void TrackGiftFreeButton();

    bool IsSessionActive() const { return isSessionActive; }

  protected:
    void OnStarted() override;
    void OnAppBackground(bool paused) override;
    // The game scene goes only when the app quits.
    void OnDestroyed() override;

  private:
    void Send(std::string_view eventName, std::vector<TROX::AnalyticsParameter> parameters,
              std::string_view debugLine);

    float sessionStartTime = 0;
    bool isSessionActive = false;
    int totalRestarts = 0;
    int totalDeaths = 0;
    int totalAdsWatched = 0;
    float totalRevenue = 0;
};

}  // namespace GAME
