#pragma once

#include <optional>

#include "engine/Component.h"
#include "leaderboard/ChallengeData.h"
#include "persistence/GameSaveData.h"

namespace GAME {

class GameBall;
class GameBallNew;
class GameBallShoot;
class GameDecoration;
class GameEffect;
class GameHint;
class GameHost;
class GameInfo;
class GameNodePool;
class GameX;
class Music;

// The orchestrator of the game screen: wires the screen's components once, moves the game
// through its phases and tells every component in a fixed order, saves the running game after
// every move that changes it and restores it when the screen opens again.
class GameManager : public engine::Component {
  public:
    // Set in the scene.
    GameBall* gameBall = nullptr;
    GameBallShoot* gameBallShoot = nullptr;
    GameBallNew* gameBallNew = nullptr;
    GameHint* gameHint = nullptr;
    GameNodePool* gameNodePool = nullptr;
    GameInfo* gameInfo = nullptr;
    GameX* gameX = nullptr;
    Music* music = nullptr;
    GameEffect* gameEffect = nullptr;
    GameDecoration* gameDecoration = nullptr;

    void Init(GameHost& game);
    GameHost* GetGame() const { return game; }
    bool IsInitSuccess() const { return isInitSuccess; }

    void InitData();
    void PreparingGame();
    void ReadyGame();
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void GameOver();
    void Reset();
    void Revive();
    void InitGiftCombo();
    void CheckShowEffectChallenge();

    void SetGameTypeNormal();
    void SetGameTypeChallenge(const ChallengeData& data);
    const std::optional<ChallengeData>& GetGameTypeData() const { return gameTypeData; }

    void AddNumberBallColor();
    int GetNumberBallColor() const { return numberBallColor; }

    void SaveGameData();
    void ResetSaveData();
    void ShowGameOverFormAndAds();

  protected:
    void OnEnabled() override;
    void Tick() override;

  private:
    void ResumeSavedGame(const GameSaveData& saved);

    GameHost* game = nullptr;
    int numberBallColor = 3;
    std::optional<ChallengeData> gameTypeData;
    bool isInitSuccess = false;
    GameSaveData saveScratch;  // reused by every save, so saving keeps its memory
};

}  // namespace GAME
