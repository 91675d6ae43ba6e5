#include "core/GameBallShoot.h"

#include "core/BallShoot.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameRandom.h"
#include "engine/Node.h"

#include <stdexcept>
#include <string>

namespace GAME {

void GameBallShoot::Init(GameManager* manager) {
    gameManager = manager;
    gameBall = manager->gameBall;
    gameDecoration = manager->gameDecoration;
    gameNodePool = manager->gameNodePool;
    gameInfo = manager->gameInfo;
    music = manager->music;
}

void GameBallShoot::Reset() {
    lastTimeShoot = 0;
    hasShot = false;
    for (engine::Node* slot : {moveNode, shootNode, nextNode}) {
        while (engine::Node* last = slot->LastChild()) gameNodePool->PutBallShoot(last);
    }
}

void GameBallShoot::PreparingGame() {
    GameRandom* random = GameRandom::Instant();
    InstanceBallShootNode(random->GetRandomBallColor(), Config::BALL_TYPE_NORMAL);
    InstanceBallNextNode(random->GetRandomBallColor(), Config::BALL_TYPE_NORMAL);
}

engine::Node* GameBallShoot::GetBallShootNode() const { return shootNode->LastChild(); }

engine::Node* GameBallShoot::GetBallNextNode() const { return nextNode->LastChild(); }

void GameBallShoot::InstanceBallShootNode(int color, std::string_view type) {
    engine::Node* node = gameNodePool->GetBallShoot(shootNode);
    auto* ball = node->GetComponent<BallShoot>();
    ball->Init(gameManager, color, type);
    ball->ShowHighLight(false);
}

void GameBallShoot::InstanceBallNextNode(int color, std::string_view type) {
    engine::Node* node = gameNodePool->GetBallShoot(nextNode);
    auto* ball = node->GetComponent<BallShoot>();
    ball->Init(gameManager, color, type);
    ball->ShowHighLight(true);
    node->SetLocalScale(1.1f);
}

void GameBallShoot::GetSaveData(BallShootData& data) const {
    // After game over both slots are empty; the record then keeps plain zeros.
    const engine::Node* current = GetBallShootNode();
    const engine::Node* next = GetBallNextNode();
    data = BallShootData();
    if (current) {
        const auto* ball = current->GetComponent<BallShoot>();
        data.ballShoot = {ball->GetType(), ball->GetColor()};
    }
    if (next) {
        const auto* ball = next->GetComponent<BallShoot>();
        data.ballNext = {ball->GetType(), ball->GetColor()};
    }
}

BallShootData GameBallShoot::GetSaveData() const {
    BallShootData data;
    GetSaveData(data);
    return data;
}

void GameBallShoot::ResumeData(const BallShootData& data) {
    for (const BallShootItem* item : {&data.ballShoot, &data.ballNext}) {
        if (item->color < 0 || item->color >= Config::BALL_NUMBER_TYPE) {
            throw std::runtime_error("a saved shooter ball has colour " +
                                     std::to_string(item->color));
        }
    }
    InstanceBallShootNode(data.ballShoot.color, data.ballShoot.type);
    InstanceBallNextNode(data.ballNext.color, data.ballNext.type);
}

void GameBallShoot::ShootBall(float) {}
bool GameBallShoot::CheckTimeShoot() { return false; }
void GameBallShoot::InitNextBall() {}
void GameBallShoot::InitBallShootBoom() {}
void GameBallShoot::DelayedBallShootBoom() {}
engine::Routine GameBallShoot::MoveToPosition(engine::Node*, engine::Vec3, float) { co_return; }

}  // namespace GAME
