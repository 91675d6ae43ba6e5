/*
 * Lets the player edit the nickname and sends it to the server, then has the ranking form fetch
 * its data again. The loading node covers the time between request and answer, and both answers
 * take it down. A success closes the form; a failure leaves it open.
 */
#include "screens/UpdateNickNameForm.h"

#include <string>

#include "ads/Common.h"
#include "ads/GoogleAdsNaiveItem.h"
#include "analytics/AnalyticController.h"
#include "engine/TextInput.h"
#include "leaderboard/APIInitialization.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "screens/Game.h"
#include "screens/RankForm.h"

namespace GAME {

void UpdateNickNameForm::Init(Game& game_) {
    GameView::Init(game_);
    rankForm = game_.rankForm;
    apiInitialization = game_.apiInitialization;
}

void UpdateNickNameForm::OnEnabled() {
    // The ranking may have no data yet; the field then starts empty.
    const bool known = rankForm && rankForm->data;
    nickNameInputField->SetText(known ? rankForm->data->NICKNAME : std::string());
    // Typing can start at once, and Enter confirms.
    nickNameInputField->Focus();
    if (TROX::Common::IsShowAdsFormUpdateNickname() && googleAdsNaiveItem)
        googleAdsNaiveItem->Show();
}

void UpdateNickNameForm::OnConfirmClick() {
    PlayClick();
    // Taken as typed: the server decides what it accepts.
    const std::string nickname = nickNameInputField->GetText();
    // An empty name sends no request; the form closes and the ranking is fetched as it stands.
    if (nickname.empty()) {
        Hide();
        rankForm->GetDataRank();
        return;
    }
    RequestParams params;
    params.Add("new_nickname", nickname)
        .Add("device_id", SaveData::GetDeviceId())
        .Add("game_name", Constant::GAME_NAME);
    // Raised before the request, so that even an immediate answer finds it there to hide.
    game->ShowLoadingNode();
    apiInitialization->UpdateNickname(
        params,
        [self = Weak<UpdateNickNameForm>()](const std::string&) {
            // The answer may come after the form is gone, so both callbacks check first.
            if (UpdateNickNameForm* form = self.Get()) {
                form->game->HideLoadingNode();
                form->Hide();
                // Fetched only after the server has answered, so the ranking can pick up the new
                // name.
                form->rankForm->GetDataRank();
            }
        },
        [self = Weak<UpdateNickNameForm>()](const std::string&) {
            // The form stays open with the name typed, to try again or close.
            if (UpdateNickNameForm* form = self.Get())
                form->game->HideLoadingNode();
        });
    // Logged when the request is made, whether or not it succeeds.
    TROX::AnalyticController::LogEvent("event_update_nickname");
}

void UpdateNickNameForm::OnCloseClick() {
    PlayClick();
    Hide();
    // Data already loaded is kept, as closing changes no name.
    if (!rankForm->data)
        rankForm->GetDataRank();
}

void UpdateNickNameForm::OnPressBack() {
    // Back is ignored while the loading node shows, so it cannot close the form during a request.
    if (game->IsShowLoadingNode())
        return;
    Hide();
}

}  // namespace GAME
