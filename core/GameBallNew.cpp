#include "core/GameBallNew.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ads/Common.h"
#include "core/BallNew.h"
#include "core/Config.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameState.h"
#include "core/GameUtils.h"
#include "core/HourGrass.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
// A moving ball enters below the visible field, anywhere across its middle.
constexpr float START_Y = -700;
constexpr int START_MAX_X = 200;
}  // namespace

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
    while (engine::Node* last = GetNode().LastChild())
        gameNodePool->PutBallNew(last);
    if (hourGrass)
        hourGrass->UpdateTime(0);
}

bool GameBallNew::CheckMaxBallType() const {
    return gameManager->GetNumberBallColor() < Config::BALL_NUMBER_TYPE;
}

void GameBallNew::GetSaveData(BallNewData& data) const {
    data = BallNewData(time, speed);
    if (ballNewNode) {
        const engine::Vec3& p = ballNewNode->LocalPosition();
        data.ballNew = BallNewItem(p.x, p.y, ballNewNode->FindComponent<BallNew>()->GetColor());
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
    if (hourGrass)
        hourGrass->UpdateTime(time);
    if (data.ballNew.IsNull())
        return;
    if (data.ballNew.color < 0 || data.ballNew.color >= Config::BALL_NUMBER_TYPE) {
        throw std::runtime_error("the saved moving ball has colour " +
                                 std::to_string(data.ballNew.color));
    }
    engine::Node* node = gameNodePool->GetBallNew(&GetNode());
    const float rate = GameUtils::GetRateBallNewSpeed(gameManager->GetNumberBallColor());
    node->FindComponent<BallNew>()->Init(gameManager, data.ballNew.color, rate * speed);
    node->SetLocalPosition({data.ballNew.x, data.ballNew.y, 0});
    ballNewNode = node;
}

void GameBallNew::Tick() {
    if (!GameState::IsPlay() || !CheckMaxBallType())
        return;
    const float dt = DeltaTime();
    if (ballNewNode) {
        // The timer waits for the ball on screen, which is saved about once a second.
        timeSaveNewBall += dt;
        if (timeSaveNewBall > Config::BALL_NEW_TIME_SAVE) {
            timeSaveNewBall = 0;
            gameManager->SaveGameData();
        }
        return;
    }
    const float previous = time;
    // With the three starting colours the first new colour comes twice as soon.
    time += gameManager->GetNumberBallColor() == Config::NUMBER_BALL_COLOR_DEFAULT ? 2 * dt : dt;
    if (previous < Config::BALL_MOVE_TIME_ALERT_1 && time >= Config::BALL_MOVE_TIME_ALERT_1) {
        music->PlayTime();
    }
    if (previous < Config::BALL_MOVE_TIME_ALERT_2 && time >= Config::BALL_MOVE_TIME_ALERT_2) {
        gameDecoration->ShowAlert();
        gameDecoration->ShowDinasaurChat();
        music->PlayAlertNewBall();
    }
    if (time >= Config::BALL_MOVE_TIME_SPAWN) {
        time = 0;
        gameDecoration->HideAlert();
        InitBallNew();
        if (hourGrass)
            hourGrass->Rotate();
    }
    if (hourGrass)
        hourGrass->UpdateTime(time);
}

void GameBallNew::InitBallNew() {
    engine::Node* node = gameNodePool->GetBallNew(&GetNode());
    const int numberBallColor = gameManager->GetNumberBallColor();
    // The ball carries the colour that its escape would add.
    const float rate = GameUtils::GetRateBallNewSpeed(numberBallColor);
    node->FindComponent<BallNew>()->Init(gameManager, numberBallColor, rate * speed);
    const int x = TROX::Utils::GetRandomInt(-START_MAX_X, START_MAX_X);
    node->SetLocalPosition({float(x), START_Y, 0});
    ballNewNode = node;
}

void GameBallNew::BallCollision(engine::Node*) {
    // Each hit makes the next moving ball faster, up to the limit.
    speed = std::min(speed + float(TROX::Common::BallNewAddSpeed()),
                     float(TROX::Common::BallNewMaxSpeed()));
    gameEffect->AddExplose(ballNewNode->FindComponent<BallNew>()->GetColor(),
                           ballNewNode->LocalPosition());
    gameNodePool->PutBallNew(ballNewNode);
    ballNewNode = nullptr;
}

void GameBallNew::BallNewFinish() {
    ballNewNode = nullptr;
    // After game over the ball only leaves: the game has ended and its save is already deleted,
    // so neither a colour nor a save may come of it.
    if (GameState::IsGameOver())
        return;
    speed = float(TROX::Common::BallNewDefaultSpeed());
    gameManager->AddNumberBallColor();
    gameInfo->ResetCountShoot();
}

}  // namespace GAME
