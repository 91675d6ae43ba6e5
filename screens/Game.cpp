/*
 * Switches between menu and game, opens the forms over them and routes the back key and the app's
 * return from the background. OnStarted hands this object to the screens and fills the overlay
 * list, on which OnPressBack and VisibleOverlays depend. Some switches pass through
 * ShowAdsNativeForm, which runs them at once or after a break, so a caller cannot count on the new
 * screen being up when the call returns.
 */
#include "screens/Game.h"

#include "ads/Common.h"
#include "ads/GoogleAdsManager.h"
#include "ads/GoogleAdsNativeForm.h"
#include "ads/MaxManager.h"
#include "analytics/PlayerTracking.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameUtils.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "persistence/Constant.h"
#include "platform/PrefManager.h"
#include "screens/GameMenu.h"
#include "screens/GameOverForm.h"
#include "screens/GiftForm.h"
#include "screens/PauseForm.h"
#include "screens/RankForm.h"
#include "screens/ReviveForm.h"
#include "screens/Toast.h"
#include "screens/UpdateNickNameForm.h"

namespace GAME {

namespace {

// A null node counts as hidden.
bool Visible(const engine::Node* node) {
    return node && node->ActiveInTree();
}

}  // namespace

void Game::OnStarted() {
    gameMenu->Init(*this);
    gameManager->Init(*this);
    pauseForm->Init(*this);
    reviveForm->Init(*this);
    gameOverForm->Init(*this);
    rankForm->Init(*this);
    updateNickNameForm->Init(*this);
    giftForm->Init(*this);
    InitShowBanner();
    playerTracking = GetScene().FindComponent<PlayerTracking>();

    // The order matters: OnPressBack walks the list from its end, so the loading node is asked
    // before the forms. An entry with a null form swallows the key, while Toast, with false, lets
    // it through.
    overlays = {
        {"PauseForm", &pauseForm->GetNode(), pauseForm, true},
        {"ReviveForm", &reviveForm->GetNode(), reviveForm, true},
        {"GameOverForm", &gameOverForm->GetNode(), gameOverForm, true},
        {"GiftForm", &giftForm->GetNode(), giftForm, true},
        {"RankForm", &rankForm->GetNode(), rankForm, true},
        {"UpdateNickNameForm", &updateNickNameForm->GetNode(), updateNickNameForm, true},
        {"GoogleAdsNativeForm", &googleAdsNativeForm->GetNode(), nullptr, true},
        {"loadingNode", loadingNode, nullptr, true},
        {"Toast", toast->toastTransform, nullptr, false},
    };
    // The handler holds a weak reference, so a press that arrives after this object is gone does
    // nothing.
    GetRuntime().Input().SetBackHandler([self = Weak<Game>()] {
        if (Game* game = self.Get())
            game->OnPressBack();
    });
}

void Game::ShowGame() {
    if (TROX::Common::IsShowAdsLoadingStartGame())
        ShowAdsNativeForm([this] { ShowGameNow(); });
    else
        ShowGameNow();
}

void Game::ShowGameNow() {
    gameManager->GetNode().SetActiveFlag(true);
    gameMenu->GetNode().SetActiveFlag(false);
    InitShowBanner();
}

void Game::ShowMenu() {
    if (TROX::Common::IsShowAdsLoadingMenu())
        ShowAdsNativeForm([this] { ShowMenuNow(); });
    else
        ShowMenuNow();
}

void Game::ShowMenuNow() {
    gameManager->GetNode().SetActiveFlag(false);
    gameMenu->GetNode().SetActiveFlag(true);
    InitShowBanner();
}

bool Game::IsGameScreenVisible() const {
    return gameManager->GetNode().ActiveInTree();
}

// While IsEndTimeDelayNativeForm is false, the action runs at once. After that, a ready ad is
// shown and the action waits in DelayNative; with no ad ready, one is requested and the action
// runs without waiting for it. The action may be empty.
void Game::ShowAdsNativeForm(std::function<void()> action) {
    if (!TROX::Common::IsEndTimeDelayNativeForm()) {
        if (action)
            action();
    } else if (googleAdsNativeForm->IsAdsAvaliable()) {
        TROX::Common::UpdateFirstTimeShowAdsNativeForm();
        googleAdsNativeForm->GetNode().SetActiveFlag(true);
        StartRoutine(DelayNative(std::move(action)));
    } else {
        googleAdsNativeForm->LoadAds();
        if (action)
            action();
    }
}

// The action is taken by value so that the coroutine keeps its own copy through the wait; a
// reference would dangle once ShowAdsNativeForm returns.
engine::Routine Game::DelayNative(std::function<void()> action) {
    co_await engine::Seconds{NATIVE_BREAK_TIME};
    // The ad form is hidden before the action runs, so the next screen does not open with it still
    // up.
    googleAdsNativeForm->GetNode().SetActiveFlag(false);
    if (action)
        action();
}

void Game::InitShowBanner() {
    if (!TROX::Common::IsShowAdsBanner())
        return;
    if (auto* ads = TROX::GoogleAdsManager::Instant())
        ads->ShowBannerAdaptive({});
}

void Game::Show(GameView& form) {
    form.GetNode().SetActiveFlag(true);
}

void Game::ShowPauseForm() {
    Show(*pauseForm);
}

void Game::ShowReviveForm() {
    if (TROX::Common::IsShowAdsFormRivive())
        ShowAdsNativeForm([this] { Show(*reviveForm); });
    else
        Show(*reviveForm);
}

void Game::ShowGameOverForm() {
    if (TROX::Common::IsShowAdsFormGameOver())
        ShowAdsNativeForm([this] { Show(*gameOverForm); });
    else
        Show(*gameOverForm);
}

void Game::ShowGiftForm() {
    Show(*giftForm);
}

void Game::ShowRankForm() {
    Show(*rankForm);
}

void Game::ShowUpdateNickNameForm() {
    Show(*updateNickNameForm);
}

void Game::ShowLoadingNode() {
    loadingNode->SetActiveFlag(true);
}

void Game::HideLoadingNode() {
    loadingNode->SetActiveFlag(false);
}

bool Game::IsShowLoadingNode() const {
    return Visible(loadingNode);
}

void Game::AddNumberPlayGame() {
    // A missing counter reads as 0, so the first call stores 1.
    TROX::PrefManager::SetInt(Constant::NUMBER_PLAYGAME, GetNumberPlayGame() + 1);
}

int Game::GetNumberPlayGame() {
    return TROX::PrefManager::GetInt(Constant::NUMBER_PLAYGAME, 0);
}

void Game::RateGame() {
    playerTracking->TrackRateButton();
    music->PlayButton();
    // With an empty store URL nothing opens, though the tap has already been tracked and the click
    // played.
    if (const std::string url = GameUtils::GetStoreUrl(); !url.empty())
        GetRuntime().GetPlatform().OpenUrl(url);
}

void Game::OnPressBack() {
    // The first visible blocking overlay from the end takes the key alone. With the loading node
    // over PauseForm, the press stops at the loading node and PauseForm never hears of it.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (!it->blocksBack || !Visible(it->node))
            continue;
        if (it->form)
            it->form->OnPressBack();
        return;
    }
    // Reached only when no blocking overlay is visible, so the key belongs to the screen beneath:
    // it pauses the game or goes to the menu.
    if (IsGameScreenVisible())
        gameManager->gameInfo->onPauseClick();
    else
        gameMenu->OnPressBack();
}

std::vector<std::string_view> Game::VisibleOverlays() const {
    std::vector<std::string_view> names;
    for (const Overlay& overlay : overlays) {
        if (Visible(overlay.node))
            names.push_back(overlay.name);
    }
    return names;
}

void Game::OnAppBackground(bool paused) {
    // Both ways the game falls back to waiting for a tap.
    gameManager->ReadyGame();
    if (paused)
        return;
    const MaxManager* ads = MaxManager::Instant();
    // On return, no further interstitial is started while one is showing. A missing MaxManager
    // also starts the routine, which looks it up again.
    if (!ads || !ads->IsInterstitialShowing())
        StartRoutine(CheckShowAppOpedAd());
}

engine::Routine Game::CheckShowAppOpedAd() {
    GetRuntime().GetLog().Info("[TROX] -----> CheckShowAppOpedAd");
    co_await engine::Seconds{RESUME_INTERSTITIAL_DELAY};
    // Fetched after the wait instead of being carried across it, since the manager may have come
    // or gone meanwhile; without one, nothing is shown.
    if (MaxManager* ads = MaxManager::Instant())
        ads->ShowInterstitial([](int) {});
}

}  // namespace GAME
