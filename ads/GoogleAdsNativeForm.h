#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace GAME {

class GoogleAdsNaiveItem;

// The full-screen native ad of the ad breaks: one ad slot and a "Loading" text whose dots
// count up while the form shows.
class GoogleAdsNativeForm : public engine::Component {
  public:
    static constexpr float DOT_TIME = 0.5f;
    static constexpr int DOT_COUNT = 4;  // 0 to 3 dots

    // Set in the scene.
    GoogleAdsNaiveItem* googleAdsNaiveItem = nullptr;
    engine::Text* loadingText = nullptr;
    std::string baseText = "Loading";

    bool IsAdsAvaliable() const;
    void LoadAds();

  protected:
    void OnEnabled() override;

  private:
    engine::Routine AnimateLoading();

    int dotCount = 0;  // carried over from one showing to the next
};

}  // namespace GAME
