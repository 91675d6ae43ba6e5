#include "core/GameBall.h"

#include <algorithm>
#include <stdexcept>

#include "core/Ball.h"
#include "core/Config.h"
#include "core/GameEffect.h"
#include "core/GameHost.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameRandom.h"
#include "core/GameState.h"
#include "core/Music.h"
#include "engine/Node.h"

namespace GAME {

void GameBall::Init(GameManager* manager) {
    gameManager = manager;
    game = manager->GetGame();
    gameNodePool = manager->gameNodePool;
    gameInfo = manager->gameInfo;
    music = manager->music;
    gameEffect = manager->gameEffect;
    gameEffectScore = gameEffect ? gameEffect->gameEffectScore : nullptr;
    gameEffectChat = gameEffect ? gameEffect->gameEffectChat : nullptr;
    gameX = manager->gameX;
    Reset();
}

void GameBall::Reset() {
    revive = false;
    up = false;
    targetUp = 0;
    numberSpawn = 0;
    timeGameOver = 0;
    timeShowGiftForm = 0;
    timeBonus = 0;
    timeBonusTarget = 0;
    listBonus.clear();
    ReturnAllBalls();
}

void GameBall::ReturnAllBalls() {
    while (engine::Node* last = GetNode().LastChild()) gameNodePool->PutBall(last);
}

const std::vector<engine::Node*>& GameBall::GetListBallNodeChildren() const {
    return GetNode().Children();
}

float GameBall::GetLowestBallPosition() const {
    float lowest = 100000;
    for (const engine::Node* ball : GetListBallNodeChildren()) {
        lowest = std::min(lowest, ball->LocalPosition().y);
    }
    return lowest;
}

float GameBall::GetHighestBallPosition() const {
    float highest = 400;
    for (const engine::Node* ball : GetListBallNodeChildren()) {
        highest = std::max(highest, ball->LocalPosition().y);
    }
    return highest;
}

int GameBall::GetNumberBallLine() const {
    // Distinct spawn numbers; the field holds a few dozen balls, so a small scan is enough.
    int distinct = 0;
    const auto& balls = GetListBallNodeChildren();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const int spawn = balls[i]->GetComponent<Ball>()->GetNumberSpawn();
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) {
            seen = balls[j]->GetComponent<Ball>()->GetNumberSpawn() == spawn;
        }
        distinct += !seen;
    }
    return distinct;
}

void GameBall::GetListBallsNodeWithY(float y, std::vector<Ball*>& out) const {
    out.clear();
    for (engine::Node* ball : GetListBallNodeChildren()) {
        if (std::abs(ball->LocalPosition().y - y) < Config::DELTA_CHECK_SAME_POSITION) {
            out.push_back(ball->GetComponent<Ball>());
        }
    }
}

void GameBall::MoveAllBalls(float delta) {
    for (engine::Node* ball : GetListBallNodeChildren()) ball->GetComponent<Ball>()->UpdatePosition(delta);
}

void GameBall::SpawnBallLine() {
    const float top = GetHighestBallPosition();
    const int n = numberSpawn % 2 == 0 ? Config::NUMBER_BALL_EVEN : Config::NUMBER_BALL_ODD;
    GameRandom* random = GameRandom::Instant();
    for (int i = 0; i < n; ++i) {
        engine::Node* node = gameNodePool->GetBall(&GetNode());
        node->GetComponent<Ball>()->Init(gameManager, random->GetRandomBallColor(),
                                         Config::BALL_TYPE_NORMAL, numberSpawn);
        node->SetLocalPosition(
            {(float(i) - float(n) / 2 + 0.5f) * Config::BALL_SIZE, top + Config::BALL_LINE_DISTANCE, 0});
    }
    ++numberSpawn;
}

void GameBall::PreparingGame() {
    const int missing = Config::NUMBER_BALL_LINE - GetNumberBallLine();
    for (int i = 0; i < missing; ++i) SpawnBallLine();
}

void GameBall::HandleUpdate() {
    const float dt = DeltaTime();
    if (GameState::IsPreparing()) DropInStep(dt);
    if (GameState::IsPlay()) PlayStep(dt);
}

void GameBall::DropInStep(float dt) {
    const float lowest = GetLowestBallPosition();
    const float d = Config::START_SPEED * dt;
    if (lowest + d <= Config::START_Y) {
        MoveAllBalls(Config::START_Y - lowest);
        gameManager->ReadyGame();
    } else {
        MoveAllBalls(d);
    }
}

void GameBall::PlayStep(float) {}
void GameBall::UpdatePosition(float) {}
void GameBall::InitGiftForm(float) {}

void GameBall::StartGame() { StartTimeBonus(); }

void GameBall::GameOver() {
    const auto& balls = GetListBallNodeChildren();
    while (!balls.empty()) {
        engine::Node* last = balls.back();
        gameEffect->AddFall(last);
        gameNodePool->PutBall(last);
    }
}

void GameBall::BallRevive() {
    revive = false;
    up = true;
    targetUp = 0;
    EndTimeGameOver();
}

void GameBall::GetSaveData(BallData& data) const {
    const auto& balls = GetListBallNodeChildren();
    data.balls.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const engine::Node* node = balls[balls.size() - 1 - i];  // last child first
        const Ball* ball = node->GetComponent<Ball>();
        BallDataItem& item = data.balls[i];
        item.type = ball->GetType();
        item.color = ball->GetColor();
        item.numberSpawn = ball->GetNumberSpawn();
        item.position = {node->LocalPosition().x, node->LocalPosition().y};
    }
    data.revive = revive;
    data.up = up;
    data.targetUp = targetUp;
    data.numberSpawn = numberSpawn;
    data.timeGameOver = timeGameOver;
    data.listBonus = listBonus;
}

BallData GameBall::GetSaveData() const {
    BallData data;
    GetSaveData(data);
    return data;
}

void GameBall::ResumeData(const BallData& data) {
    for (const BallDataItem& item : data.balls) {
        if (item.color < 0 || item.color >= Config::BALL_NUMBER_TYPE) {
            throw std::runtime_error("a saved ball has colour " + std::to_string(item.color));
        }
    }
    up = data.up;
    revive = data.revive;
    targetUp = data.targetUp;
    numberSpawn = data.numberSpawn;
    timeGameOver = data.timeGameOver;
    listBonus = data.listBonus;
    for (const BallDataItem& item : data.balls) {
        engine::Node* node = gameNodePool->GetBall(&GetNode());
        node->GetComponent<Ball>()->Init(gameManager, item.color, item.type, item.numberSpawn);
        node->SetLocalPosition({item.position.x, item.position.y, 0});
    }
    const float lowest = GetLowestBallPosition();
    if (lowest <= Config::BALL_LOWEST) StartTimeGameOver(lowest);
    StartTimeBonus();
}

void GameBall::StartTimeGameOver(float) { timeGameOver = Config::TIME_GAME_OVER; }
void GameBall::CheckTimeGameOver(engine::Node*) {}
void GameBall::CheckEndTimeGameOver() {}
void GameBall::EndTimeGameOver() { timeGameOver = 0; }
bool GameBall::CheckShowRevive() const { return false; }
void GameBall::BallUp() {}
void GameBall::BallShootCollision(engine::Node*, engine::Node*) {}
void GameBall::AddScore(engine::Node*, int, float) {}
void GameBall::StartTimeBonus() {}
void GameBall::UpdateBonus(float) {}
void GameBall::SpawnBallBonus() {}
void GameBall::CheckBallBonus(engine::Node*, bool) {}

}  // namespace GAME
