/*
 * Shows the ad slot when the form is enabled and starts an endless routine that animates the
 * loading text.
 */
#include "ads/GoogleAdsNativeForm.h"

#include "ads/GoogleAdsNaiveItem.h"
#include "engine/RoutineWaits.h"
#include "engine/Text.h"

namespace GAME {

bool GoogleAdsNativeForm::IsAdsAvaliable() const {
    return googleAdsNaiveItem && googleAdsNaiveItem->IsAvailable();
}

void GoogleAdsNativeForm::LoadAds() {
    // False leaves the bottom banner alone while the next ad is requested.
    if (googleAdsNaiveItem)
        googleAdsNaiveItem->LoadAds(false);
}

void GoogleAdsNativeForm::OnEnabled() {
    if (googleAdsNaiveItem)
        googleAdsNaiveItem->Show();
    StartRoutine(AnimateLoading());
}

engine::Routine GoogleAdsNativeForm::AnimateLoading() {
    for (;;) {
        if (loadingText)
            loadingText->SetText(baseText + std::string(std::size_t(dotCount), '.'));
        // Wraps before the count reaches DOT_COUNT: 0, 1, 2, 3, then 0 again, one step every half
        // second.
        dotCount = dotCount + 1 == DOT_COUNT ? 0 : dotCount + 1;
        co_await engine::Seconds{DOT_TIME};
    }
}

}  // namespace GAME
