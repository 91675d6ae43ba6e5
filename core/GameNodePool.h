/*
 * Hands out and takes back reusable nodes, sorted by kind. The kind is the index into three
 * parallel arrays: the template that builds a node, the queue of idle ones and the count of those
 * built. The named Get and Put pairs fix the kind and forward to GetPool and PutPool, where the
 * work is done.
 */
#pragma once

#include <functional>

#include "core/NodeQueue.h"
#include "engine/Component.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace GAME {

class GameManager;

// Recycles the nodes that come and go during play. One queue of hidden, parentless nodes per
// kind, filled when the game screen starts; a dry queue makes a new node from the kind's
// template, and that node joins the circulation when it is given back.
class GameNodePool : public engine::Component {
  public:
    using Template = std::function<engine::Node*(engine::Scene&)>;
    // The values serve as array indices, so they must run from 0 without gaps and COUNT must stay
    // last.
    enum class Kind {
        Ball,
        BallShoot,
        BallBonusFall,
        BallFall,
        Score,
        PlayerChat,
        BallExplose,
        BallNew,
        BallX,
        COUNT
    };
    // Listed in the order of Kind, so a new kind needs its number at the same place. InitPool
    // builds 165 nodes in total with these values.
    static constexpr int START_COUNT[int(Kind::COUNT)] = {30, 5, 5, 50, 5, 5, 50, 10, 5};

    void SetTemplate(Kind kind, Template make) { templates[int(kind)] = std::move(make); }
    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void InitPool();

    engine::Node* GetPool(Kind kind, engine::Node* parent);
    // The node goes into the queue of the kind passed in, with no check that it came from there; a
    // wrong kind would later hand it out as something else.
    void PutPool(Kind kind, engine::Node* node);
    std::size_t Idle(Kind kind) const { return queues[int(kind)].Count(); }
    // Counts nodes built, whether idle or in use, and does not fall when one is given back. After
    // one InitPool, Made minus Idle is the number in use.
    std::size_t Made(Kind kind) const { return made[int(kind)]; }
    std::size_t MadeInAll() const;

    engine::Node* GetBall(engine::Node* parent) { return GetPool(Kind::Ball, parent); }
    void PutBall(engine::Node* node) { PutPool(Kind::Ball, node); }
    engine::Node* GetBallShoot(engine::Node* parent) { return GetPool(Kind::BallShoot, parent); }
    void PutBallShoot(engine::Node* node) { PutPool(Kind::BallShoot, node); }
    engine::Node* GetBallBonusFall(engine::Node* parent) {
        return GetPool(Kind::BallBonusFall, parent);
    }
    void PutBallBonusFall(engine::Node* node) { PutPool(Kind::BallBonusFall, node); }
    engine::Node* GetBallFall(engine::Node* parent) { return GetPool(Kind::BallFall, parent); }
    void PutBallFall(engine::Node* node) { PutPool(Kind::BallFall, node); }
    engine::Node* GetScore(engine::Node* parent) { return GetPool(Kind::Score, parent); }
    void PutScore(engine::Node* node) { PutPool(Kind::Score, node); }
    engine::Node* GetPlayerChat(engine::Node* parent) { return GetPool(Kind::PlayerChat, parent); }
    void PutPlayerChat(engine::Node* node) { PutPool(Kind::PlayerChat, node); }
    engine::Node* GetBallExplose(engine::Node* parent) {
        return GetPool(Kind::BallExplose, parent);
    }
    void PutBallExplose(engine::Node* node) { PutPool(Kind::BallExplose, node); }
    engine::Node* GetBallNew(engine::Node* parent) { return GetPool(Kind::BallNew, parent); }
    void PutBallNew(engine::Node* node) { PutPool(Kind::BallNew, node); }
    engine::Node* GetBallX(engine::Node* parent) { return GetPool(Kind::BallX, parent); }
    void PutBallX(engine::Node* node) { PutPool(Kind::BallX, node); }

  private:
    engine::Node* Make(Kind kind);

    GameManager* gameManager = nullptr;
    Template templates[int(Kind::COUNT)];
    // Holds idle nodes only: GetPool removes a node from its queue when it hands it out.
    NodeQueue queues[int(Kind::COUNT)];
    std::size_t made[int(Kind::COUNT)] = {};
};

}  // namespace GAME
