/*
 * Fills one ad slot on a screen from one of two sources, chosen anew on each call by the switches
 * in Common. The native ad comes first; the medium rectangle from MaxManager is used only while
 * native ads are off. Showing the rectangle removes the bottom banner, and disabling the slot
 * hides the rectangle, requests new ads and may bring the banner back.
 */
#include "ads/GoogleAdsNaiveItem.h"

#include "ads/Common.h"
#include "ads/GoogleAdsManager.h"
#include "ads/GoogleAdsNativeManager.h"
#include "ads/MaxManager.h"
#include "engine/Node.h"

namespace GAME {

namespace {

void SetActiveFlag(engine::Node* node, bool active) {
    if (node)
        node->SetActiveFlag(active);
}

}  // namespace

bool GoogleAdsNaiveItem::IsAvailable() const {
    // With native ads on, the native manager decides alone; a loaded rectangle does not count.
    if (TROX::Common::IsShowAdsNative()) {
        const auto* native = GoogleAdsNativeManager::Instant();
        return native && native->IsAvailable();
    }
    if (TROX::Common::IsShowAdsMerc()) {
        if (const auto* max = MaxManager::Instant())
            return max->IsMercAvailable();
    }
    return false;
}

void GoogleAdsNaiveItem::Show() {
    if (TROX::Common::IsShowAdsNative()) {
        // The placeholder goes up first and stays if no native ad is available.
        SetActiveFlag(loadingObject, true);
        SetActiveFlag(contentObject, false);
        GoogleAdsNativeManager* native = GoogleAdsNativeManager::Instant();
        if (native && native->IsAvailable()) {
            SetActiveFlag(loadingObject, false);
            SetActiveFlag(contentObject, true);
            native->ShowAds(txtTitle, txtHeader, txtDescription, bigImage, iconImage, iconAdChose,
                            button, txtButton);
        }
        return;
    }
    // The rectangle is not drawn inside this slot, so the placeholder and the native layout are
    // both hidden.
    HideAds();
    MaxManager* max = MaxManager::Instant();
    if (TROX::Common::IsShowAdsMerc() && max && max->IsMercAvailable()) {
        max->ShowMRecAd([](int) {});
        // The rectangle takes the banner's place at the bottom of the screen.
        if (auto* ads = TROX::GoogleAdsManager::Instant())
            ads->HideBanner();
    }
}

void GoogleAdsNaiveItem::HideAds() {
    SetActiveFlag(loadingObject, false);
    SetActiveFlag(contentObject, false);
}

void GoogleAdsNaiveItem::LoadAds(bool isShowAdsBanner) {
    if (auto* native = GoogleAdsNativeManager::Instant())
        native->LoadAd();
    // With the rectangle off this slot has not taken the banner's place, so there is none to bring
    // back.
    if (!TROX::Common::IsShowAdsMerc())
        return;
    if (auto* max = MaxManager::Instant())
        max->LoadMrec();
    // The banner comes back only where banners are switched on at all.
    if (isShowAdsBanner && TROX::Common::IsShowAdsBanner()) {
        if (auto* ads = TROX::GoogleAdsManager::Instant())
            ads->ShowBannerAdaptive({});
    }
}

void GoogleAdsNaiveItem::OnDisabled() {
    if (GetNode().IsDestroyed())  // a slot going away with its scene asks for nothing
        return;
    LoadAds(true);
    if (auto* max = MaxManager::Instant())
        max->HideMRecAd();
}

}  // namespace GAME
