#include "ads/GoogleAdsNaiveItem.h"

#include "ads/Common.h"
#include "ads/GoogleAdsManager.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace GAME {

namespace {

void SetActiveFlag(engine::Node* node, bool active) {
    if (node)
        node->SetActiveFlag(active);
}

}  // namespace

void GoogleAdsNaiveItem::Show() {
    if (!TROX::Common::IsShowAdsNative()) {
        HideAds();
        return;
    }
    SetActiveFlag(loadingObject, true);
    SetActiveFlag(contentObject, false);
}

void GoogleAdsNaiveItem::HideAds() {
    SetActiveFlag(loadingObject, false);
    SetActiveFlag(contentObject, false);
}

void GoogleAdsNaiveItem::LoadAds(bool isShowAdsBanner) {
    GetRuntime().GetLog().Info("ADS -----> LoadAds: no native ad network in this build");
    if (isShowAdsBanner && TROX::Common::IsShowAdsMerc()) {
        if (auto* ads = TROX::GoogleAdsManager::Instant())
            ads->ShowBannerAdaptive({});
    }
}

void GoogleAdsNaiveItem::OnDisabled() {
    if (!GetNode().IsDestroyed())  // a slot going away with its scene asks for nothing
        LoadAds(true);
}

}  // namespace GAME
