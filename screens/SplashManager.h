#pragma once

#include "engine/Component.h"

namespace engine {
class ProgressBar;
}

namespace GAME {

class GoogleAdsNaiveItem;

// The splash screen: a loading bar that runs for 15 s, then the scene "Game". Meanwhile it waits
// for an app-open ad (which, once shown, leads to the game scene when it closes) and shows a
// native ad in its landing slot when one arrives.
class SplashManager : public engine::Component {
  public:
    static constexpr int FRAME_RATE = 60;

    // Set in the scene.
    engine::ProgressBar* loadingbar = nullptr;
    float timeScrolling = 15;
    GoogleAdsNaiveItem* googleAdsNaiveItem = nullptr;

  protected:
    void OnStarted() override;
    void Tick() override;

  private:
    engine::Routine WaitAppOpenAd();
    engine::Routine ShowLanding();
    void LoadGameScene();

    float deltaScrolling = 0;
    bool isRunLoading = true;
};

}  // namespace GAME
