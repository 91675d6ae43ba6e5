#include "screens/RankForm.h"

#include "engine/JsonReader.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "leaderboard/APIInitialization.h"
#include "leaderboard/RankAPI.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"
#include "screens/Game.h"

namespace GAME {

namespace {

RequestParams DeviceParams() {
    RequestParams params;
    params.Add("device_id", SaveData::GetDeviceId()).Add("game_name", Constant::GAME_NAME);
    return params;
}

std::string RankText(int rank) {
    return rank < RankForm::UNKNOWN_RANK ? TROX::Utils::NumberWithCommas(rank) : "?";
}

}  // namespace

void RankForm::Init(Game& game_) {
    GameView::Init(game_);
    apiInitialization = game_.apiInitialization;
}

void RankForm::OnEnable() {
    if (SaveData::IsUpdateNickName()) {
        GetData();
        return;
    }
    // The board loads once the player has had the chance to choose a name.
    ClearForm();
    game->ShowUpdateNickNameForm();
    SaveData::SetUpdateNickName(true);
}

void RankForm::GetData() {
    const int pending = SaveData::GetLastScore();
    if (pending <= 0) {
        GetDataRank();
        return;
    }
    ClearForm();
    loadingNode->SetActive(true);
    RequestParams params;
    params.Add("score", pending)
        .Add("device_id", SaveData::GetDeviceId())
        .Add("game_name", Constant::GAME_NAME);
    apiInitialization->UpdateScore(
        params,
        [self = Weak<RankForm>()](const std::string& answer) {
            SaveData::ResetLastScore();
            if (RankForm* form = self.Get()) {
                form->GetRuntime().GetLog().Info("OnSuccess " + answer);
                form->GetDataRank();
            }
        },
        [self = Weak<RankForm>()](const std::string& error) {
            // Without the score delivered, the board is not read: it would not show it.
            if (RankForm* form = self.Get()) {
                form->GetRuntime().GetLog().Info("onFailure " + error);
                form->ShowNoConnection();
            }
        });
}

void RankForm::GetDataRank() {
    ClearForm();
    loadingNode->SetActive(true);
    apiInitialization->GetTop(
        DeviceParams(),
        [self = Weak<RankForm>()](const std::string& answer) {
            if (RankForm* form = self.Get())
                form->OnGetTop(answer);
        },
        [self = Weak<RankForm>()](const std::string& error) {
            if (RankForm* form = self.Get())
                form->OnGetTopFailure(error);
        });
}

void RankForm::OnGetTop(const std::string& answer) {
    noInternetNode->SetActive(false);
    editButtonNode->SetActive(true);
    retryButtonNode->SetActive(false);
    game->HideLoadingNode();
    loadingNode->SetActive(false);
    // An answer that cannot be read leaves the form empty.
    if (const auto api = engine::JsonReader::Parse<RankAPI>(answer)) {
        SaveData::SetTop(api->DATA);
        ShowBoard(api->DATA);
    }
}

void RankForm::OnGetTopFailure(const std::string& error) {
    GetRuntime().GetLog().Info("onFailure " + error);
    ShowNoConnection();
    if (auto cached = SaveData::GetTop())
        ShowBoard(std::move(*cached));
}

void RankForm::ShowNoConnection() {
    noInternetNode->SetActive(true);
    editButtonNode->SetActive(false);
    retryButtonNode->SetActive(true);
    game->HideLoadingNode();
    loadingNode->SetActive(false);
}

void RankForm::ShowBoard(RankData board) {
    data = std::move(board);
    myRankNode->SetActive(true);
    myRankLabel->SetText(RankText(data->USER_RANK_TODAY) + "   " + data->NICKNAME + "   " +
                         TROX::Utils::NumberWithCommas(data->USER_SCORE_TODAY));
}

void RankForm::ClearForm() {
    loadingNode->SetActive(false);
    noInternetNode->SetActive(false);
    editButtonNode->SetActive(false);
    retryButtonNode->SetActive(false);
    myRankNode->SetActive(false);
    data.reset();
}

void RankForm::OnEditClick() {
    PlayClick();
    game->ShowUpdateNickNameForm();
}

void RankForm::OnRefreshClick() {
    PlayClick();
    GetData();
}

void RankForm::OnBackClick() {
    PlayClick();
    Hide();
}

void RankForm::OnPressBack() {
    if (game->IsShowLoadingNode())
        return;
    Hide();
}

}  // namespace GAME
