#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace GAME {

// A native ad slot of the screens (the splash's landing slot, the game over and nickname forms,
// the full-screen native form): a placeholder while no ad is there, the ad's layout once one
// is. With native ads off it shows the mediation network's medium rectangle instead, which
// takes the banner's place at the bottom of the screen.
class GoogleAdsNaiveItem : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* loadingObject = nullptr;
    engine::Node* contentObject = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtHeader = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Text* txtButton = nullptr;
    engine::Image* bigImage = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* iconAdChose = nullptr;
    engine::Button* button = nullptr;

    bool IsAvailable() const;
    void Show();
    void HideAds();
    // Asks for the next ad; with the banner flag, the bottom banner comes back as well.
    void LoadAds(bool isShowAdsBanner);

  protected:
    void OnDisabled() override;
};

}  // namespace GAME
