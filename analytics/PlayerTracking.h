#pragma once

#include <string_view>

#include "engine/Component.h"

namespace GAME {

// Tells analytics which buttons the player presses and how rewarded ads end. Each call sends
// its event and writes a line to the debug log.
class PlayerTracking : public engine::Component {
  public:
    void TrackRewardAdButton();
    void TrackAdRewardSuccess();
    void TrackAdRewardFailure();
    void TrackReplayButton();
    void TrackResetButton();
    void TrackShowMenuButton();
    void TrackRateButton();
    void TrackResumeButton();
    void TrackShareButton();
    void TrackRankButton();
    void TrackGiftRewardButton();
    void TrackGiftFreeButton();

  private:
    void Send(std::string_view eventName, std::string_view debugLine);
};

}  // namespace GAME
