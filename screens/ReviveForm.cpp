/*
 * Counts down while the form shows and settles the run as either a revival or a game over. The
 * countdown, the close button and the back key hide the form and end the game at once. The revive
 * button hides it too, but leaves the decision to the ad's callback, which may come later.
 */
#include "screens/ReviveForm.h"

#include <cmath>
#include <string>

#include "ads/Common.h"
#include "ads/MaxManager.h"
#include "analytics/PlayerTracking.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"
#include "screens/Game.h"

namespace GAME {

void ReviveForm::OnEnabled() {
    reviveTime = TROX::Common::ReviveTimeWaitting();
    ShowTimeLeft();
}

void ReviveForm::ShowTimeLeft() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when time is out.
    reviveTimeLabel->SetText(std::to_string(int(std::ceil(reviveTime))));
    const int waiting = TROX::Common::ReviveTimeWaitting();
    // A waiting time of zero would divide by zero, so the bar is then empty.
    reviveProgressBar->SetFillAmount(waiting > 0 ? float(reviveTime / waiting) : 0.0f);
}

void ReviveForm::Tick() {
    // A finished countdown stays finished: without this, GameOver would be called again on later
    // ticks.
    if (reviveTime <= 0)
        return;
    reviveTime -= DeltaTime();
    if (reviveTime <= 0) {
        reviveTime = 0;
        Hide();
        gameManager->GameOver();
    }
    ShowTimeLeft();
}

void ReviveForm::OnReviveClick() {
    Tracking().TrackRewardAdButton();
    PlayClick();
    Hide();
    // The ad can outlast the form, so the callback holds it weakly and does nothing once it is
    // gone.
    auto done = [self = Weak<ReviveForm>()](int status) {
        ReviveForm* form = self.Get();
        if (!form)
            return;
        // A status of 1 or more earns the revival; anything lower ends the game.
        if (status >= 1) {
            form->Tracking().TrackAdRewardSuccess();
            form->gameManager->Revive();
        } else {
            form->Tracking().TrackAdRewardFailure();
            form->gameManager->GameOver();
        }
    };
    // An ad that is not ready answers at once with 0: the game ends as if declined.
    if (MaxManager* ads = MaxManager::Instant())
        ads->ShowRewardedAd(done);
    else
        done(0);
    // Stored on each press, whatever the ad's result.
    SaveData::SetTimeRevive(TROX::Utils::GetCurrentTimeStamp());
}

void ReviveForm::OnCloseClick() {
    PlayClick();
    Hide();
    gameManager->GameOver();
}

void ReviveForm::OnPressBack() {
    if (game->IsShowLoadingNode())
        return;
    Hide();
    gameManager->GameOver();
}

}  // namespace GAME
