#pragma once

#include <functional>

#include "platform/Singleton.h"

namespace TROX {

// The door to the second ad network: the bottom banner and the app-open ad. No network is wired
// into this build yet, so no ad is ever ready and every request completes at once with 0; the
// flows then go on as they do when no ad is available.
class GoogleAdsManager : public Singleton<GoogleAdsManager> {
  public:
    using Completion = std::function<void(int)>;

    void ShowBannerAdaptive(const Completion& action);
    bool IsAppOpenAdAvailable() const { return false; }
    void ShowAppOpen(const Completion& action);
};

}  // namespace TROX
