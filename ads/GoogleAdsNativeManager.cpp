/*
 * Loads native ads through the second network's SDK and copies the held ad's texts and sprites
 * onto a layout's widgets. LoadAd sends the request and its loaded handler later stores the handle
 * in _nativeAd. ShowAds reads the content behind that handle, registers the widgets with the SDK
 * and then asks for another ad, so a later call can show a newer one. Nothing is requested until
 * SetSdk has supplied an SDK, and a handle of 0 means that no ad is held.
 */
#include "ads/GoogleAdsNativeManager.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "platform/Logger.h"

namespace GAME {

namespace {

using Asset = TROX::SecondNetworkSdk::NativeAsset;

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image)
        image->SetSprite(image->GetRuntime().Sprites().Id(sprite));
}

void SetText(engine::Text* label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// Turns a null component into a null node, so an optional widget can go into the registration
// table without a check there.
template <class T>
engine::Node* NodeOf(T* component) {
    return component ? &component->GetNode() : nullptr;
}

}  // namespace

void GoogleAdsNativeManager::LoadAd() {
    if (!sdk)
        return;
    TROX::SecondNetworkSdk::NativeHandlers handlers;
    // The answer can come long after this call, so the handler holds a weak reference and does
    // nothing once the manager is gone.
    handlers.loaded = [self = Weak<GoogleAdsNativeManager>()](TROX::SecondNetworkSdk::Handle ad) {
        TROX::Logger::Info("HandleNativeAdLoaded");
        if (GoogleAdsNativeManager* manager = self.Get()) {
            // The ad it replaces may still be on a slot, so it is let go, not destroyed.
            manager->_nativeAd = ad;
        }
    };
    handlers.failed = [](const std::string& error) {
        TROX::Logger::Info("HandleAdFailedToLoad " + error);
    };
    handlers.impression = [] { TROX::Logger::Info("HandleNativeAdImpression"); };
    handlers.clicked = [] { TROX::Logger::Info("AdLoader_OnNativeAdClicked"); };
    handlers.closed = [] { TROX::Logger::Info("AdLoader_OnNativeAdClose"); };
    sdk->LoadNative(_adUnitId, std::move(handlers));
}

void GoogleAdsNativeManager::ShowAds(engine::Text* txtTitle, engine::Text* txtHeader,
                                     engine::Text* txtDescription, engine::Image* bigImage,
                                     engine::Image* iconImage, engine::Image* iconAdChose,
                                     engine::Button*, engine::Text* callActionText) {
    // Without an SDK, a held ad or content for it, the widgets keep what they had, and just the
    // request at the end runs.
    if (const TROX::SecondNetworkSdk::NativeContent* content =
            _nativeAd && sdk ? sdk->Content(_nativeAd) : nullptr) {
        SetText(txtTitle, content->advertiser);
        SetText(txtHeader, content->headline);
        SetText(txtDescription, content->body);
        // front() on an empty vector is undefined, hence the test. A missing picture leaves the
        // widget's present sprite in place, while texts are overwritten even when empty.
        if (!content->images.empty())
            SetSprite(bigImage, content->images.front());
        if (!content->icon.empty())
            SetSprite(iconImage, content->icon);
        if (!content->adChoicesLogo.empty())
            SetSprite(iconAdChose, content->adChoicesLogo);
        SetText(callActionText, content->callToAction);
        const struct {
            Asset asset;
            engine::Node* node;
            const char* failure;
        } registrations[] = {
            {Asset::Icon, NodeOf(iconImage), "error registering AdIconTexture"},
            {Asset::AdChoicesLogo, NodeOf(iconAdChose), "error registering AdIconChoice"},
            {Asset::Headline, NodeOf(txtHeader), "error registering AdHeadline"},
            {Asset::Body, NodeOf(txtDescription), "error registering BodyNative"},
            {Asset::CallToAction, NodeOf(callActionText), "error registering CallActionText"},
            {Asset::Advertiser, NodeOf(txtTitle), "error registering Advertiser"},
        };
        for (const auto& registration : registrations) {
            // A refused asset is logged and the loop goes on, so one missing widget does not keep
            // the others from being registered.
            if (!sdk->RegisterNativeAsset(_nativeAd, registration.asset, registration.node))
                TROX::Logger::Error(registration.failure);
        }
    }
    LoadAd();
}

void GoogleAdsNativeManager::Clear() {
    if (_nativeAd && sdk)
        sdk->DestroyNative(_nativeAd);
    // The handle is reset even without an SDK, so IsAvailable turns false in either case.
    _nativeAd = 0;
}

}  // namespace GAME
