#pragma once

#include <functional>
#include <string>

#include "ads/AdFormat.h"
#include "engine/Vec2.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace TROX {

// What the sandbox ad network draws: the full-screen ad (interstitial, rewarded, app-open) with
// its close button, the banners and the medium rectangle at the bottom of the screen. Every
// creative carries a "Test ad" mark. The nodes hang below the network's own node, which outlives
// scenes and is drawn above them.
class SandboxAdViews {
  public:
    static constexpr float CANVAS_HEIGHT = 1280;
    static constexpr engine::Vec2 MREC_SIZE{300, 250};

    struct Actions {
        std::function<void()> close;
        std::function<void()> callToAction;
    };
    SandboxAdViews(engine::Node& parent, Actions actions);

    void ShowFullScreen(AdFormat format);
    void HideFullScreen();
    // The rewarded ad's line: the seconds left, or that the reward is earned.
    void SetRewardCountdown(int secondsLeft);
    // A view sitting on the bottom edge of the design canvas; hidden until shown.
    engine::Node* CreateBottomView(AdFormat format, engine::Vec2 size);
    void PlaceBottomView(engine::Node& view, float x, float yOffset);

  private:
    engine::Node* bottom = nullptr;
    engine::Node* fullScreen = nullptr;
    engine::Text* title = nullptr;
    engine::Text* countdown = nullptr;
    engine::Node* art = nullptr;
};

}  // namespace TROX
