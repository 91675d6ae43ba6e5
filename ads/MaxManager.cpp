#include "ads/MaxManager.h"

#include "platform/Logger.h"

namespace GAME {

void MaxManager::ShowInterstitial(const Completion& action) {
    TROX::Logger::Info("ShowInterstitial");
    if (action)
        action(0);
}

void MaxManager::ShowRewardedAd(const Completion& action) {
    if (action)
        action(0);
}

}  // namespace GAME
