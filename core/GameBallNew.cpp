#include "core/GameBallNew.h"

#include <stdexcept>
#include <string>

#include "ads/Common.h"
#include "core/BallNew.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameUtils.h"
#include "core/HourGrass.h"
#include "engine/Node.h"

namespace GAME {

void GameBallNew::Init(GameManager* manager) {
    gameManager = manager;
    gameInfo = manager->gameInfo;
    gameNodePool = manager->gameNodePool;
    gameEffect = manager->gameEffect;
    gameDecoration = manager->gameDecoration;
    music = manager->music;
}

void GameBallNew::Reset() {
    time = 0;
    timeSaveNewBall = 0;
    speed = float(TROX::Common::BallNewDefaultSpeed());
    ballNewNode = nullptr;
    while (engine::Node* last = GetNode().LastChild()) gameNodePool->PutBallNew(last);
    if (hourGrass) hourGrass->UpdateTime(0);
}

bool GameBallNew::CheckMaxBallType() const {
    return gameManager->GetNumberBallColor() < Config::BALL_NUMBER_TYPE;
}

void GameBallNew::GetSaveData(BallNewData& data) const {
    data = BallNewData(time, speed);
    if (ballNewNode) {
        const engine::Vec3& p = ballNewNode->LocalPosition();
        data.ballNew = BallNewItem(p.x, p.y, ballNewNode->GetComponent<BallNew>()->GetColor());
    }
}

BallNewData GameBallNew::GetSaveData() const {
    BallNewData data;
    GetSaveData(data);
    return data;
}

void GameBallNew::ResumeData(const BallNewData& data) {
    time = data.time;
    speed = data.speed;
    if (hourGrass) hourGrass->UpdateTime(time);
    if (data.ballNew.IsNull()) return;
    if (data.ballNew.color < 0 || data.ballNew.color >= Config::BALL_NUMBER_TYPE) {
        throw std::runtime_error("the saved moving ball has colour " +
                                 std::to_string(data.ballNew.color));
    }
    engine::Node* node = gameNodePool->GetBallNew(&GetNode());
    const float rate = GameUtils::GetRateBallNewSpeed(gameManager->GetNumberBallColor());
    node->GetComponent<BallNew>()->Init(gameManager, data.ballNew.color, rate * speed);
    node->SetLocalPosition({data.ballNew.x, data.ballNew.y, 0});
    ballNewNode = node;
}

void GameBallNew::Update() {}
void GameBallNew::InitBallNew() {}
void GameBallNew::BallCollision(engine::Node*) {}
void GameBallNew::BallNewFinish() {}

}  // namespace GAME
