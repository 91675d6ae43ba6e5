#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/GameHost.h"
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace TROX {
class Toast;
}

namespace GAME {

class APIInitialization;
class GameView;
class GameManager;
class GameMenu;
class GameOverForm;
class GiftForm;
class GoogleAdsNativeForm;
class Music;
class PauseForm;
class PlayerTracking;
class RankForm;
class ReviveForm;
class UpdateNickNameForm;

// The top controller of the scene "Game": wires every controller and form at start-up, switches
// between the menu and the game screen, opens forms on behalf of the rules, places the ad hooks
// around those switches and sends the system back action to whatever shows on top.
class Game : public engine::Component, public GameHost {
  public:
    static constexpr float NATIVE_BREAK_TIME = 3;
    static constexpr float RESUME_INTERSTITIAL_DELAY = 0.5f;

    // Set in the scene.
    Music* music = nullptr;
    GameMenu* gameMenu = nullptr;
    GameManager* gameManager = nullptr;
    PauseForm* pauseForm = nullptr;
    UpdateNickNameForm* updateNickNameForm = nullptr;
    GameOverForm* gameOverForm = nullptr;
    RankForm* rankForm = nullptr;
    ReviveForm* reviveForm = nullptr;
    GiftForm* giftForm = nullptr;
    engine::Node* loadingNode = nullptr;  // covers the screen while a leaderboard call runs
    APIInitialization* apiInitialization = nullptr;
    GoogleAdsNativeForm* googleAdsNativeForm = nullptr;
    TROX::Toast* toast = nullptr;
    // Found in the scene at start-up.
    PlayerTracking* playerTracking = nullptr;

    void ShowGame();
    void ShowGameNow();
    void ShowMenu();
    void ShowMenuNow();
    bool IsGameScreenVisible() const;
    // A full-screen native ad for a few seconds before `action` runs, when breaks are due and an
    // ad is ready; otherwise `action` runs at once. `action` may be empty.
    void ShowAdsNativeForm(std::function<void()> action);

    void ShowPauseForm() override;
    void ShowReviveForm() override;
    void ShowGameOverForm() override;
    void ShowGiftForm() override;
    void ShowRankForm();
    void ShowUpdateNickNameForm();
    void ShowLoadingNode();
    void HideLoadingNode();
    bool IsShowLoadingNode() const;
    void AddNumberPlayGame() override;
    int GetNumberPlayGame() override;
    void InitShowBanner() override;
    // The rate buttons: tracked, the click sound, then the store page when there is one.
    void RateGame();

    void OnPressBack();
    // Names of the forms and overlays that show, bottom first.
    std::vector<std::string_view> VisibleOverlays() const;

  protected:
    void OnStarted() override;
    void OnAppBackground(bool paused) override;

  private:
    struct Overlay {
        std::string_view name;
        engine::Node* node;
        GameView* form;   // takes the back action; none: the back action stops here
        bool blocksBack;  // false: the back action passes on below (the toast)
    };

    void Show(GameView& form);
    engine::Routine DelayNative(std::function<void()> action);
    engine::Routine CheckShowAppOpedAd();

    std::vector<Overlay> overlays;  // bottom first
};

}  // namespace GAME
