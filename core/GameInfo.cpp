#include "core/GameInfo.h"

#include "core/GameManager.h"
#include "core/GameType.h"
#include "core/IncreaseNumber.h"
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
    score = data.score;
    countShoot = data.countShoot;
    countCombo = data.countCombo;
    InitScoreLabel();
    InitHighScoreLabel();
}

void GameInfo::InitGameType() {
    const bool challenge = GameType::IsChallenge();
    if (normalNode) normalNode->SetActive(!challenge);
    if (challengeNode) challengeNode->SetActive(challenge);
    const auto& target = gameManager->GetGameTypeData();
    if (challenge && target) {
        if (playerChallengeNameLabel) playerChallengeNameLabel->SetText(target->name);
        if (playerChallengeScoreLabel) {
            playerChallengeScoreLabel->SetText(TROX::Utils::NumberWithCommas(target->score));
        }
    }
}

void GameInfo::InitScoreLabel() {
    for (IncreaseNumber* counter : scoreIncreaseNumbers) counter->SetNumber(float(score));
}

void GameInfo::InitHighScoreLabel() {
    if (highScoreIncreaseNumber) highScoreIncreaseNumber->SetNumber(float(SaveData::GetHighScore()));
}

void GameInfo::AddScore(int) {}
void GameInfo::OnGetScore() {}
void GameInfo::OnNotGetScore() { countCombo = 0; }
void GameInfo::onPauseClick() {}
void GameInfo::CheckHighScore(int, int) {}

}  // namespace GAME
