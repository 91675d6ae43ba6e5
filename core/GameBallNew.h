#pragma once

#include "engine/Component.h"
#include "persistence/BallNewData.h"

namespace engine {
class Node;
}

namespace GAME {

class GameDecoration;
class GameEffect;
class GameInfo;
class GameManager;
class GameNodePool;
class HourGrass;
class Music;

// The moving ball's cycle: its timer during play, the warning before it comes, spawning it,
// and what a hit or an escape does.
class GameBallNew : public engine::Component {
  public:
    // Set in the scene.
    HourGrass* hourGrass = nullptr;

    void Init(GameManager* manager);
    void Reset();
    void PreparingGame() {}
    void ReadyGame() {}
    void StartGame() {}
    void PauseGame() {}
    void ResumeGame() {}
    void GameOver() {}

    void BallCollision(engine::Node* ballShootNode);
    void BallNewFinish();
    engine::Node* GetBallNewNode() const { return ballNewNode; }
    float GetSpeed() const { return speed; }
    float GetTime() const { return time; }
    bool CheckMaxBallType() const;

    void GetSaveData(BallNewData& data) const;
    BallNewData GetSaveData() const;
    void ResumeData(const BallNewData& data);

  protected:
    void Tick() override;

  private:
    void InitBallNew();

    GameManager* gameManager = nullptr;
    GameInfo* gameInfo = nullptr;
    GameNodePool* gameNodePool = nullptr;
    GameEffect* gameEffect = nullptr;
    GameDecoration* gameDecoration = nullptr;
    Music* music = nullptr;
    float time = 0;
    float speed = 0;
    engine::Node* ballNewNode = nullptr;
    float timeSaveNewBall = 0;
};

}  // namespace GAME
