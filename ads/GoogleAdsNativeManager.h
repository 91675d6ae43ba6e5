#pragma once

#include <string>

#include "ads/SecondNetworkSdk.h"
#include "platform/Singleton.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace GAME {

// Holds the last native ad of the second network and fills a native ad layout with it. Showing
// an ad does not use it up: it stays held until the next load replaces it.
class GoogleAdsNativeManager : public TROX::Singleton<GoogleAdsNativeManager> {
  public:
    // Deployment setting, set by the start-up scene.
    std::string _adUnitId;
    bool IsInitialized = false;  // kept for the scene; nothing reads it
    void SetSdk(TROX::SecondNetworkSdk* value) { sdk = value; }

    void Setup() {}
    void LoadAd();
    bool IsAvailable() const { return _nativeAd != 0; }
    void ShowAds(engine::Text* txtTitle, engine::Text* txtHeader, engine::Text* txtDescription,
                 engine::Image* bigImage, engine::Image* iconImage, engine::Image* iconAdChose,
                 engine::Button* buttonAction, engine::Text* callActionText);
    void Clear();

  private:
    TROX::SecondNetworkSdk* sdk = nullptr;
    TROX::SecondNetworkSdk::Handle _nativeAd = 0;
};

}  // namespace GAME
