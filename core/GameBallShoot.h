#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"
#include "persistence/BallShootData.h"

namespace engine {
class Node;
}

namespace GAME {

class GameBall;
class GameDecoration;
class GameInfo;
class GameManager;
class GameNodePool;
class Music;

// The shooter: the launcher slot (current ball), the next slot, the projectiles in flight, the
// fire-rate limit and the bomb shot.
class GameBallShoot : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* moveNode = nullptr;
    engine::Node* shootNode = nullptr;
    engine::Node* nextNode = nullptr;

    void Init(GameManager* manager);
    void Reset();
    void PreparingGame();
    void ReadyGame() {}
    void StartGame() {}
    void PauseGame() {}
    void ResumeGame() {}
    void GameOver() { Reset(); }

    void ShootBall(float angle);
    bool CheckTimeShoot();
    void InitNextBall();
    void InitBallShootBoom();
    void DelayedBallShootBoom();

    engine::Node* GetBallShootNode() const;
    engine::Node* GetBallNextNode() const;
    void InstanceBallShootNode(int color, std::string_view type);
    void InstanceBallNextNode(int color, std::string_view type);

    void GetSaveData(BallShootData& data) const;
    BallShootData GetSaveData() const;
    void ResumeData(const BallShootData& data);

  private:
    engine::Routine MoveToPosition(engine::Node* node, engine::Vec3 target, float duration);

    GameManager* gameManager = nullptr;
    GameBall* gameBall = nullptr;
    GameDecoration* gameDecoration = nullptr;
    GameNodePool* gameNodePool = nullptr;
    GameInfo* gameInfo = nullptr;
    Music* music = nullptr;
    // The fire-rate limit runs on the running clock, in whole nanoseconds, so that a device clock
    // set back cannot block shooting and fixed frame steps compare exactly.
    std::int64_t lastTimeShoot = 0;  // running clock at the last accepted shot
    bool hasShot = false;            // a shot was accepted since the last reset
};

}  // namespace GAME
