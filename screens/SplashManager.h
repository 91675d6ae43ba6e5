#pragma once

#include "engine/Component.h"

namespace engine {
class ProgressBar;
}

namespace GAME {

// The splash screen: a loading bar that runs for 15 s, then the scene "Game".
class SplashManager : public engine::Component {
  public:
    // Set in the scene.
    engine::ProgressBar* loadingbar = nullptr;
    float timeScrolling = 15;

    bool IsRunLoading() const { return isRunLoading; }

  protected:
    void Start() override;
    void Update() override;

  private:
    float deltaScrolling = 0;
    bool isRunLoading = true;
};

}  // namespace GAME
