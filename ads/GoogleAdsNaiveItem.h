#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace GAME {

// A native ad slot of the screens (the splash's landing slot, the game over and nickname forms,
// the full-screen native form): a placeholder while no ad is there, the ad's layout once one
// is. No native ad network is wired into this build, so the slot never holds an ad.
class GoogleAdsNaiveItem : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* loadingObject = nullptr;
    engine::Node* contentObject = nullptr;

    bool IsAvailable() const { return false; }
    // The ad when there is one, else the placeholder (native ads on) or nothing (off).
    void Show();
    void HideAds();
    // Asks for the next ad; with the banner flag, the bottom banner comes back as well.
    void LoadAds(bool isShowAdsBanner);

  protected:
    void OnDisabled() override;
};

}  // namespace GAME
