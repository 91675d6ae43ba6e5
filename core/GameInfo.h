#pragma once

#include <vector>

#include "engine/Component.h"
#include "persistence/InfoData.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace GAME {

class GameDecoration;
class GameManager;
class IncreaseNumber;
class Music;

// The running figures of a game: score, shots since the last colour was added, and the combo
// counter; the score panels, the high score and the pause button.
class GameInfo : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* normalNode = nullptr;
    engine::Node* challengeNode = nullptr;
    engine::Text* playerChallengeNameLabel = nullptr;
    engine::Text* playerChallengeScoreLabel = nullptr;
    std::vector<IncreaseNumber*> scoreIncreaseNumbers;
    IncreaseNumber* highScoreIncreaseNumber = nullptr;

    int score = 0;
    int countShoot = 0;
    int countCombo = 0;

    void Init(GameManager* manager);
    void Reset();
    void AddScore(int addScore);
    void OnGetScore();
    void OnNotGetScore();
    void AddCountShoot();
    void ResetCountShoot() { countShoot = 0; }
    int GetScore() const { return score; }
    int GetCountShoot() const { return countShoot; }
    int GetCountCombo() const { return countCombo; }
    void onPauseClick();
    void InitGameType();
    void InitScoreLabel();
    void InitHighScoreLabel();
    void CheckHighScore(int beforeScore, int addScore);

    void GetSaveData(InfoData& data) const { data = InfoData(score, countShoot, countCombo); }
    InfoData GetSaveData() const { return InfoData(score, countShoot, countCombo); }
    // Throws when a saved counter is out of its range.
    void ResumeData(const InfoData& data);

  private:
    GameManager* gameManager = nullptr;
    GameDecoration* gameDecoration = nullptr;
    Music* music = nullptr;
};

}  // namespace GAME
