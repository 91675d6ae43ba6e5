/*
 * Each choice is tracked, requests its ad if MaxManager::Instant() gives a manager, and ends in
 * onCloseClick, so the form closes with or without an ad.
 */
#include "screens/GiftForm.h"

#include "ads/MaxManager.h"
#include "analytics/PlayerTracking.h"

namespace GAME {

void GiftForm::onClaimClick() {
    Tracking().TrackGiftRewardButton();
    if (MaxManager* ads = MaxManager::Instant())
        ads->ShowRewardedAd([](int) {});
    onCloseClick();
}

void GiftForm::onFreeGiftClick() {
    Tracking().TrackGiftFreeButton();
    if (MaxManager* ads = MaxManager::Instant())
        ads->ShowInterstitial([](int) {});
    onCloseClick();
}

void GiftForm::onCloseClick() {
    PlayClick();
    Hide();
}

}  // namespace GAME
