#pragma once

#include <functional>

#include "platform/Singleton.h"

namespace GAME {

// The door to the mediation ad network. No network is wired into this build yet, so every
// request completes at once with 0 (nothing shown, nothing earned) and nothing is ever ready;
// every flow then goes on as it does when no ad is available.
class MaxManager : public TROX::Singleton<MaxManager> {
  public:
    using Completion = std::function<void(int)>;

    void ShowInterstitial(const Completion& action);
    bool IsInterAdAvailable() const { return false; }
    bool IsInterstitialShowing() const { return isInterstitialShowing; }
    void ShowRewardedAd(const Completion& action);
    bool IsRewardAdAvailable() const { return false; }
    bool IsRewardShowing() const { return false; }

    bool isInterstitialShowing = false;
};

}  // namespace GAME
