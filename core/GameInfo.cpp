/*
 * Keeps the score, shot and combo counters of a game and mirrors the score into its panels and the
 * saved records. Reset zeroes the counters and ResumeData overwrites them from a save. During play
 * AddScore raises the score and checks the records, while OnGetScore and OnNotGetScore grow or
 * break the combo. Init must run first, as the combo and pause calls use the pointers it fills.
 */
#include "core/GameInfo.h"

#include <stdexcept>
#include <string>

#include "ads/MaxManager.h"
#include "core/Config.h"
#include "core/GameDecoration.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/GameType.h"
#include "core/GameUtils.h"
#include "core/IncreaseNumber.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"

namespace GAME {

void GameInfo::Init(GameManager* manager) {
    gameManager = manager;
    gameDecoration = manager->gameDecoration;
    music = manager->music;
}

void GameInfo::Reset() {
    score = 0;
    countShoot = 0;
    countCombo = 0;
    InitGameType();
    InitScoreLabel();
    InitHighScoreLabel();
}

void GameInfo::ResumeData(const InfoData& data) {
    // A combo reaching the bomb's count is handed out at once, so a saved one is always below it.
    if (data.score < 0 || data.countShoot < 0 || data.countCombo < 0 ||
        data.countCombo >= Config::NUMBER_COMBO_SHOW_BOM) {
        // Thrown before any field is assigned, so a refused save leaves the counters as they were;
        // GameManager::InitData catches it and starts a new game.
        throw std::runtime_error(
            "its counters are out of range (score " + std::to_string(data.score) + ", shots " +
            std::to_string(data.countShoot) + ", combo " + std::to_string(data.countCombo) + ")");
    }
    score = data.score;
    countShoot = data.countShoot;
    countCombo = data.countCombo;
    InitScoreLabel();
    InitHighScoreLabel();
}

void GameInfo::InitGameType() {
    const bool challenge = GameType::IsChallenge();
    if (normalNode)
        normalNode->SetActiveFlag(!challenge);
    if (challengeNode)
        challengeNode->SetActiveFlag(challenge);
    // Without a target the labels keep their old text, so a challenge's target has to be set
    // before Reset runs.
    const auto& target = gameManager->GetGameTypeData();
    if (challenge && target) {
        if (playerChallengeNameLabel)
            playerChallengeNameLabel->SetText(target->name);
        if (playerChallengeScoreLabel) {
            playerChallengeScoreLabel->SetText(TROX::Utils::NumberWithCommas(target->score));
        }
    }
}

void GameInfo::InitScoreLabel() {
    for (IncreaseNumber* counter : scoreIncreaseNumbers)
        counter->SetNumber(float(score));
}

void GameInfo::InitHighScoreLabel() {
    if (highScoreIncreaseNumber)
        highScoreIncreaseNumber->SetNumber(float(SaveData::GetHighScore()));
}

void GameInfo::AddScore(int addScore) {
    const int beforeScore = score;
    score = GameUtils::SaturatingAdd(score, addScore);
    for (IncreaseNumber* counter : scoreIncreaseNumbers)
        counter->AddNumber(addScore);
    CheckHighScore(beforeScore, addScore);
}

void GameInfo::CheckHighScore(int beforeScore, int addScore) {
    // Stored during play, not at game over, so that a crash keeps a new best.
    if (SaveData::GetHighScore() < score) {
        SaveData::SetHightScore(score);
        // With a best of 900, a score of 850 and a gain of 100, 950 is stored; this counter is set
        // back to 850 and given the same 100 as the score panels.
        if (highScoreIncreaseNumber) {
            highScoreIncreaseNumber->SetNumber(float(beforeScore));
            highScoreIncreaseNumber->AddNumber(addScore);
        }
    }
    if (SaveData::GetLastScore() < score)
        SaveData::SetLastScore(score);
}

void GameInfo::AddCountShoot() {
    countShoot = GameUtils::SaturatingAdd(countShoot, 1);
}

// The count is shown before it is cleared, so the message gets the full number on the hit that
// earns the bomb. Clearing it keeps a saved combo inside the range ResumeData accepts.
void GameInfo::OnGetScore() {
    countCombo += 1;
    gameDecoration->ShowCombo(countCombo);
    if (countCombo == Config::NUMBER_COMBO_SHOW_BOM) {
        gameManager->InitGiftCombo();
        countCombo = 0;
    }
}

void GameInfo::OnNotGetScore() {
    countCombo = 0;
}

// Outside READY, PLAY and PAUSE a press only plays the button sound.
void GameInfo::onPauseClick() {
    music->PlayButton();
    if (GameState::IsReady() || GameState::IsPlay()) {
        gameManager->PauseGame();
        if (MaxManager* ads = MaxManager::Instant())
            ads->ShowInterstitial([](int) {});
    } else if (GameState::IsPause()) {
        gameManager->ResumeGame();
    }
}

}  // namespace GAME
