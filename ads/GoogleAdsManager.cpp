#include "ads/GoogleAdsManager.h"

#include "platform/Logger.h"

namespace TROX {

void GoogleAdsManager::ShowBannerAdaptive(const Completion& action) {
    if (action)
        action(0);
}

void GoogleAdsManager::ShowAppOpen(const Completion& action) {
    Logger::Info(IsAppOpenAdAvailable() ? "ShowAppOpen: True" : "ShowAppOpen: False");
    if (action)
        action(0);
}

}  // namespace TROX
