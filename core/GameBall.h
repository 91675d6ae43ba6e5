#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/FieldGeometry.h"
#include "engine/Component.h"
#include "engine/Vec3.h"
#include "persistence/BallData.h"

namespace engine {
class Node;
}

namespace GAME {

class Ball;
class GameEffect;
class GameEffectChat;
class GameEffectScore;
class GameHost;
class GameInfo;
class GameManager;
class GameNodePool;
class GameX;
class Music;

// The egg field: lays out lines on the staggered lattice, drops a new field into place, lowers
// it, lifts it back, spawns lines at the top, watches the bottom line and its countdown, offers
// the revive and the gift, resolves every shot that lands, runs the bonus marks, and saves and
// restores itself. The field's balls are the field node's children, in child order.
class GameBall : public engine::Component {
  public:
    using NodeList = std::vector<engine::Node*>;

    void Init(GameManager* manager);
    void Reset();
    void HandleUpdate();

    // Phase hooks.
    void PreparingGame();
    void ReadyGame() {}
    void StartGame();
    void PauseGame() {}
    void ResumeGame() {}
    void GameOver();

    void BallRevive();
    void GetSaveData(BallData& data) const;
    BallData GetSaveData() const;
    // Throws std::runtime_error when the record cannot be a field of this game.
    // Throws when the saved field is not one this game can have made: off its slots, more balls
    // than slots, counters out of range.
    void ResumeData(const BallData& data);

    // Field geometry.
    void SpawnBallLine();
    float GetLowestBallPosition() const;
    float GetHighestBallPosition() const;
    int GetNumberBallLine() const;
    const NodeList& GetListBallNodeChildren() const;
    void GetListBallsNodeWithY(float y, std::vector<Ball*>& out) const;
    // The field's lowest and highest ball, as GetLowestBallPosition and GetHighestBallPosition
    // give them.
    struct Heights {
        float lowest;
        float highest;
    };
    // Moves every ball up by delta; the heights after the move, found on the way.
    Heights MoveAllBalls(float delta);

    // Bottom line and countdown.
    void StartTimeGameOver(float y);
    void CheckTimeGameOver(engine::Node* ballNode);
    void CheckEndTimeGameOver();
    void EndTimeGameOver();
    bool CheckShowRevive() const;
    void BallUp();

    // A shot that touched a field ball; the score of a move.
    void BallShootCollision(engine::Node* ballShootObject, engine::Node* ballObject);
    void AddScore(engine::Node* ballNode, int score, float addY);

    // The field's eggs in child order, as its geometry sees them.
    void GetFieldEggs(std::vector<FieldEgg>& out) const;
    bool Explose(engine::Node* ballNode);
    void ExploseBallType(engine::Node* ballNode);

    // Bonus marks.
    void StartTimeBonus();
    void UpdateBonus(float dt);
    void SpawnBallBonus();
    void CheckBallBonus(engine::Node* ballNode, bool isFall);

    std::vector<std::string>& GetListBonus() { return listBonus; }
    bool IsRevive() const { return revive; }
    bool IsUp() const { return up; }
    float GetTargetUp() const { return targetUp; }
    int GetNumberSpawn() const { return numberSpawn; }
    float GetTimeGameOver() const { return timeGameOver; }
    float GetTimeBonus() const { return timeBonus; }
    float GetTimeBonusTarget() const { return timeBonusTarget; }
    float GetTimeShowGiftForm() const { return timeShowGiftForm; }

  private:
    static void CheckSavedField(const BallData& data);
    void DropInStep(float dt);
    void PlayStep(float dt);
    // The field's descent (or push-back) of one step; the highest ball's height after it.
    float UpdatePosition(float dt);
    void InitGiftForm(float dt);
    void ReturnAllBalls();
    bool ExploseNormal(engine::Node* ballNode);
    bool ExploseBom(engine::Node* ballNode);
    // Removes an exploded group (indices into the field's children) and what falls after it,
    // and scores the move.
    void RemoveGroupAndScore(engine::Node* ballNode, const FieldGeometry::IndexList& group);
    // The field's children at the given indices, into `out`.
    void NodesAt(const FieldGeometry::IndexList& indices, NodeList& out) const;
    int IndexOf(const engine::Node* ballNode) const;

    GameHost* game = nullptr;
    GameManager* gameManager = nullptr;
    GameNodePool* gameNodePool = nullptr;
    GameInfo* gameInfo = nullptr;
    Music* music = nullptr;
    GameEffect* gameEffect = nullptr;
    GameEffectScore* gameEffectScore = nullptr;
    GameEffectChat* gameEffectChat = nullptr;
    GameX* gameX = nullptr;

    bool revive = false;
    bool up = false;
    float targetUp = 0;
    int numberSpawn = 0;
    float timeBonus = 0;
    float timeBonusTarget = 0;
    float timeGameOver = 0;
    float timeShowGiftForm = 0;
    std::vector<std::string> listBonus;

    // Scratch lists of the queries, reused so that play allocates nothing once warm.
    FieldGeometry geometry;
    std::vector<Ball*> ballScratch;
    std::vector<FieldEgg> eggScratch;
    NodeList groupScratch, fallScratch;
};

}  // namespace GAME
