#include "screens/GameOverForm.h"

#include <string>

#include "ads/Common.h"
#include "ads/GoogleAdsNaiveItem.h"
#include "analytics/AnalyticController.h"
#include "analytics/PlayerTracking.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameUtils.h"
#include "core/IncreaseNumber.h"
#include "engine/Node.h"
#include "leaderboard/APIInitialization.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"
#include "screens/Game.h"
#include "screens/ShareManager.h"

namespace GAME {

void GameOverForm::Init(Game& game_) {
    GameView::Init(game_);
    gameInfo = gameManager->gameInfo;
    scoreIncreaseNumber->Init(&game_, music);
    highScoreIncreaseNumber->Init(&game_, music);
}

void GameOverForm::OnEnabled() {
    newNode->SetActiveFlag(false);
    score = gameInfo->score;
    // The best score already includes this game: it is raised during play.
    const int high = SaveData::GetHighScore();
    scoreIncreaseNumber->SetNumber(0);
    scoreIncreaseNumber->AddNumber(score);
    highScoreIncreaseNumber->SetNumber(float(high));
    if (score >= high)
        CallLater(&GameOverForm::ActivateNewNode, NEW_BADGE_DELAY);
    UpdateHighScore(score);
    CountMatch();
    if (TROX::Common::IsShowAdsFormGameOver() && googleAdsNaiveItem)
        googleAdsNaiveItem->Show();
}

void GameOverForm::OnDisabled() {
    CancelCall(&GameOverForm::ActivateNewNode);
}

void GameOverForm::ActivateNewNode() {
    newNode->SetActiveFlag(true);
}

void GameOverForm::UpdateHighScore(int finalScore) {
    // The best score the server has not confirmed yet goes up, whichever game set it.
    int pending = SaveData::GetLastScore();
    if (pending < finalScore) {
        SaveData::SetLastScore(finalScore);
        pending = finalScore;
    }
    RequestParams params;
    params.Add("score", pending)
        .Add("device_id", SaveData::GetDeviceId())
        .Add("game_name", Constant::GAME_NAME);
    // Answered perhaps after the form closed; the pending score is settled all the same. On
    // failure it stays for the next game over or the ranking screen.
    game->apiInitialization->UpdateScore(
        params, [](const std::string&) { SaveData::ResetLastScore(); }, {});
}

void GameOverForm::CountMatch() {
    const int count = SaveData::GetCountMatch() + 1;
    SaveData::SetCountMatch(count);
    switch (count) {
        case 3:
            TROX::AnalyticController::LogEvent("event_challenge_3");
            break;
        case 5:
            TROX::AnalyticController::LogEvent("event_challenge_5");
            break;
        case 10:
            // The name the analytics dashboards already count under.
            TROX::AnalyticController::LogEvent("event_event_challenge_10challenge_5");
            break;
        default:
            break;
    }
}

void GameOverForm::OnPlayClick() {
    Tracking().TrackReplayButton();
    PlayClick();
    Replay();
    game->InitShowBanner();
}

void GameOverForm::Replay() {
    // The game type stays: a challenge is played again against the same target.
    gameManager->Reset();
    gameManager->PreparingGame();
    Hide();
}

void GameOverForm::OnHomeClick() {
    Tracking().TrackShowMenuButton();
    PlayClick();
    gameManager->Reset();
    Hide();
    game->ShowMenu();
}

void GameOverForm::OnRankClick() {
    Tracking().TrackRankButton();
    PlayClick();
    game->ShowRankForm();
}

void GameOverForm::OnShareClick() {
    Tracking().TrackShareButton();
    PlayClick();
    const std::string message = "I got " + TROX::Utils::NumberWithCommas(score) +
                                " scores in Plindo Game. Download For Free";
    TROX::ShareManager::Share(*this, SHARE_TITLE, message, GameUtils::GetStoreUrl());
    TROX::AnalyticController::LogEvent("event_share");
}

void GameOverForm::OnRateClick() {
    game->RateGame();
}

void GameOverForm::OnPressBack() {
    Replay();
}

}  // namespace GAME
