#include "screens/PauseForm.h"

#include "ads/Common.h"
#include "analytics/PlayerTracking.h"
#include "core/GameManager.h"
#include "screens/Game.h"

namespace GAME {

void PauseForm::OnResumeClick() {
    Tracking().TrackResumeButton();
    OnPressBack();
}

void PauseForm::OnPressBack() {
    PlayClick();
    gameManager->ResumeGame();
    Hide();
}

void PauseForm::OnHomeClick() {
    Tracking().TrackShowMenuButton();
    PlayClick();
    gameManager->Reset();
    gameManager->ResetSaveData();
    Hide();
    game->ShowMenu();
}

void PauseForm::OnResetClick() {
    Tracking().TrackResetButton();
    PlayClick();
    gameManager->Reset();
    gameManager->PreparingGame();
    Hide();
    game->InitShowBanner();
    // The native form, when an ad is ready, covers the new game for a moment.
    if (TROX::Common::IsShowAdsLoadingStartGame())
        game->ShowAdsNativeForm({});
}

}  // namespace GAME
