/*
 * Runs a game from start to end: it wires the parts together, moves GameState through its stages
 * and writes the saved game. Init comes first; each later enabling resets the board and either
 * restores a save into READY or prepares a new game. StartGame, PauseGame and ResumeGame switch
 * the state before telling the parts, and GameOver deletes the save and schedules the closing
 * form.
 */
#include "core/GameManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "ads/MaxManager.h"
#include "core/Config.h"
#include "core/GameBall.h"
#include "core/GameBallNew.h"
#include "core/GameBallShoot.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameHint.h"
#include "core/GameHost.h"
#include "core/GameInfo.h"
#include "core/GameNodePool.h"
#include "core/GameRandom.h"
#include "core/GameState.h"
#include "core/GameType.h"
#include "core/GameX.h"
#include "core/Music.h"
#include "persistence/SaveData.h"
#include "platform/Logger.h"

namespace GAME {

void GameManager::Init(GameHost& host) {
    game = &host;
    if (GameRandom* random = GameRandom::Instant())
        random->SetGameManager(this);
    // The pool is filled before the parts are initialised, since each pooled effect layer reserves
    // room for the number of nodes already made.
    gameNodePool->SetGameManager(this);
    gameNodePool->InitPool();
    gameBall->Init(this);
    gameBallShoot->Init(this);
    gameBallNew->Init(this);
    gameHint->Init(this);
    gameInfo->Init(this);
    gameX->Init(this);
    gameEffect->Init(this);
    gameDecoration->Init(this);
    // Set last: until then Tick and OnEnabled leave the parts alone.
    isInitSuccess = true;
}

void GameManager::OnEnabled() {
    if (game)
        game->InitShowBanner();
    if (isInitSuccess)
        InitData();
}

void GameManager::Tick() {
    if (isInitSuccess)
        gameBall->HandleUpdate();
}

void GameManager::InitData() {
    Reset();
    if (const std::optional<GameSaveData> saved = SaveData::GetGameData()) {
        try {
            ResumeSavedGame(*saved);
            // Kept inside the try, so that an exception here also falls back to a new game.
            ReadyGame();
            return;
        } catch (const std::exception& e) {
            TROX::Logger::Error(std::string("The saved game cannot be restored (") + e.what() +
                                "); a new game starts");
            // ResumeSavedGame applies the parts one by one and the counters come last, so a throw
            // can leave the board half restored; this clears it before PreparingGame.
            Reset();
        }
    }
    PreparingGame();
}

void GameManager::ResumeSavedGame(const GameSaveData& saved) {
    if (saved.numberBallColor < Config::NUMBER_BALL_COLOR_DEFAULT ||
        saved.numberBallColor > Config::BALL_NUMBER_TYPE) {
        throw std::runtime_error("it has " + std::to_string(saved.numberBallColor) + " colours");
    }
    numberBallColor = saved.numberBallColor;
    gameBall->ResumeData(saved.ballData);
    gameBallShoot->ResumeData(saved.ballShootData);
    gameBallNew->ResumeData(saved.ballNewData);
    gameInfo->ResumeData(saved.infoData);
}

void GameManager::Reset() {
    GameState::SetStop();
    gameBall->Reset();
    gameInfo->Reset();
    gameHint->InitArrow(Config::HINT_DEFAULT_DISTANCE, Config::HINT_DEFAULT_ANGLE);
    gameEffect->Reset();
    gameDecoration->Reset();
    gameBallShoot->Reset();
    gameBallNew->Reset();
    gameX->Reset();
    numberBallColor = Config::NUMBER_BALL_COLOR_DEFAULT;
}

void GameManager::PreparingGame() {
    GameState::SetPreparing();
    gameBall->PreparingGame();
    gameBallShoot->PreparingGame();
    gameBallNew->PreparingGame();
    music->PlayStartGame();
}

void GameManager::ReadyGame() {
    GameState::SetReady();
    gameBall->ReadyGame();
    gameBallNew->ReadyGame();
    gameDecoration->ShowTapToPlay();
}

void GameManager::StartGame() {
    SaveGameData();
    GameState::SetPlay();
    gameBall->StartGame();
    gameBallNew->StartGame();
    gameDecoration->HideTapToPlay();
}

void GameManager::PauseGame() {
    GameState::SetPause();
    gameBall->PauseGame();
    gameBallNew->PauseGame();
    game->ShowPauseForm();
}

void GameManager::ResumeGame() {
    GameState::SetPlay();
    gameBall->ResumeGame();
    gameBallNew->ResumeGame();
    gameDecoration->HideTapToPlay();
}

void GameManager::GameOver() {
    // Deleted first, so that an app closed during the wait for the form has nothing to resume.
    SaveData::ResetSaveData();
    GameState::SetGameOver();
    gameBall->GameOver();
    gameBallShoot->Reset();
    gameBallNew->GameOver();
    music->PlayGameOver();
    CheckShowEffectChallenge();
    game->AddNumberPlayGame();
    // A challenge banner takes 0.25 s of delay, 0.25 s of zoom and 1 s of display, 1.5 s in all,
    // so the form comes up about when the banner goes.
    CallLater(&GameManager::ShowGameOverFormAndAds, 1.5f);
}

void GameManager::Revive() {
    gameBall->BallRevive();
}

void GameManager::InitGiftCombo() {
    gameDecoration->ShowDanger();
    gameBallShoot->InitBallShootBoom();
    music->PlayBomb();
}

void GameManager::CheckShowEffectChallenge() {
    if (!GameType::IsChallenge() || !gameTypeData)
        return;
    // The target must be beaten, not equalled: against 1000, a score of 1000 shows the failure and
    // 1001 the completion.
    if (gameTypeData->score < gameInfo->score)
        gameEffect->ShowChallengeCompleted();
    else
        gameEffect->ShowChallengeFailure();
}

void GameManager::SetGameTypeNormal() {
    GameType::SetNormal();
    gameTypeData.reset();
}

void GameManager::SetGameTypeChallenge(const ChallengeData& data) {
    GameType::SetChallenge();
    // Otherwise the next InitData would resume the old save, and the challenge would begin in the
    // middle of another game.
    SaveData::ResetSaveData();
    gameTypeData = data;
}

// Saved at once, so that a resumed game has the new count. ResumeSavedGame refuses more than
// BALL_NUMBER_TYPE colours, a limit the caller has to keep.
void GameManager::AddNumberBallColor() {
    numberBallColor += 1;
    SaveGameData();
}

void GameManager::SaveGameData() {
    // The scratch object outlives the call, so a field not rewritten here would go into the save
    // with its previous value.
    gameBall->GetSaveData(saveScratch.ballData);
    gameBallShoot->GetSaveData(saveScratch.ballShootData);
    gameInfo->GetSaveData(saveScratch.infoData);
    gameBallNew->GetSaveData(saveScratch.ballNewData);
    saveScratch.numberBallColor = numberBallColor;
    SaveData::SetGameData(saveScratch);
}

void GameManager::ResetSaveData() {
    SaveData::ResetSaveData();
}

void GameManager::ShowGameOverFormAndAds() {
    game->ShowGameOverForm();
    if (MaxManager* ads = MaxManager::Instant())
        ads->ShowInterstitial([](int) {});
}

}  // namespace GAME
