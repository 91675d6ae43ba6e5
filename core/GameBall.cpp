#include "core/GameBall.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "ads/Common.h"
#include "ads/MaxManager.h"
#include "core/Ball.h"
#include "core/BallShoot.h"
#include "core/Config.h"
#include "core/GameEffect.h"
#include "core/GameEffectChat.h"
#include "core/GameEffectScore.h"
#include "core/GameHost.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameRandom.h"
#include "core/GameState.h"
#include "core/GameUtils.h"
#include "core/GameX.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "platform/PositionUtils.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
// A new line comes in while the top of the field is below this y.
constexpr float SPAWN_BELOW_Y = 500;
// The lowest height of an empty field, and the least highest height of any field.
constexpr float NO_BALL_LOWEST = 100000;
constexpr float HIGHEST_FLOOR = 400;
// A saved field spans at most this many lines: more than the play area holds from the shooter to
// above the spawn line. With at most nine balls a line, that bounds the balls of a saved field.
constexpr int SAVED_FIELD_LINES = 24;
constexpr std::size_t SAVED_FIELD_SLOTS = std::size_t(SAVED_FIELD_LINES) * Config::NUMBER_BALL_ODD;
// No line of a field lies farther than that many line distances from the play area's centre.
constexpr float SAVED_FIELD_REACH = SAVED_FIELD_LINES * Config::BALL_LINE_DISTANCE;
// Slots stand half a ball apart across, the side limit at most from the centre.
constexpr float HALF_COLUMN = Config::BALL_SIZE / 2;
constexpr int SIDE_COLUMNS = int(Config::SIDE_LIMIT_X / HALF_COLUMN);
// Marks the gift offer as done for the rest of the game.
constexpr float GIFT_FORM_DONE = 99999;
// The field holds a few dozen balls and the shooter hands out awards as fast as they come, so
// lists this big never grow in play.
constexpr std::size_t SCRATCH_CAPACITY = 128;
constexpr std::size_t LIST_BONUS_CAPACITY = 16;

Ball& BallOf(const engine::Node* node) {
    return *node->FindComponent<Ball>();
}

// The award of a flat score ball, before the multiplier; 0 for any other type.
int FlatScoreOf(std::string_view type) {
    if (type == Config::BALL_TYPE_SCORE_5)
        return 50;
    if (type == Config::BALL_TYPE_SCORE_10)
        return 100;
    if (type == Config::BALL_TYPE_SCORE_15)
        return 150;
    if (type == Config::BALL_TYPE_SCORE_20)
        return 200;
    return 0;
}

// The factor of a multiplier ball; 0 for any other type.
int MultiplierOf(std::string_view type) {
    if (type == Config::BALL_TYPE_X2)
        return 2;
    if (type == Config::BALL_TYPE_X3)
        return 3;
    if (type == Config::BALL_TYPE_X4)
        return 4;
    return 0;
}

// A flat score award is raised above the ball so that it does not cover the move's pop-up.
constexpr float FLAT_SCORE_ADD_Y = 60;
}  // namespace

void GameBall::Init(GameManager* manager) {
    gameManager = manager;
    game = manager->GetGame();
    gameNodePool = manager->gameNodePool;
    gameInfo = manager->gameInfo;
    music = manager->music;
    gameEffect = manager->gameEffect;
    gameEffectScore = gameEffect->gameEffectScore;
    gameEffectChat = gameEffect->gameEffectChat;
    gameX = manager->gameX;
    groupScratch.reserve(SCRATCH_CAPACITY);
    fallScratch.reserve(SCRATCH_CAPACITY);
    ballScratch.reserve(SCRATCH_CAPACITY);
    eggScratch.reserve(SCRATCH_CAPACITY);
    listBonus.reserve(LIST_BONUS_CAPACITY);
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
    while (engine::Node* last = GetNode().LastChild())
        gameNodePool->PutBall(last);
}

// --- geometry ---------------------------------------------------------------------------------

const GameBall::NodeList& GameBall::GetListBallNodeChildren() const {
    return GetNode().Children();
}

float GameBall::GetLowestBallPosition() const {
    float lowest = NO_BALL_LOWEST;
    for (const engine::Node* ball : GetListBallNodeChildren())
        lowest = std::min(lowest, ball->LocalPosition().y);
    return lowest;
}

float GameBall::GetHighestBallPosition() const {
    float highest = HIGHEST_FLOOR;
    for (const engine::Node* ball : GetListBallNodeChildren())
        highest = std::max(highest, ball->LocalPosition().y);
    return highest;
}

int GameBall::GetNumberBallLine() const {
    // Distinct spawn numbers; the field holds a few dozen balls, so a small scan is enough.
    int distinct = 0;
    const auto& balls = GetListBallNodeChildren();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const int spawn = BallOf(balls[i]).GetNumberSpawn();
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = BallOf(balls[j]).GetNumberSpawn() == spawn;
        distinct += !seen;
    }
    return distinct;
}

void GameBall::GetListBallsNodeWithY(float y, std::vector<Ball*>& out) const {
    out.clear();
    for (engine::Node* ball : GetListBallNodeChildren()) {
        if (std::abs(ball->LocalPosition().y - y) < Config::DELTA_CHECK_SAME_POSITION)
            out.push_back(&BallOf(ball));
    }
}

GameBall::Heights GameBall::MoveAllBalls(float delta) {
    // Every frame of play, every ball: the nodes move, their components need not be looked up.
    Heights heights{NO_BALL_LOWEST, HIGHEST_FLOOR};
    for (engine::Node* ball : GetListBallNodeChildren()) {
        engine::Vec3 p = ball->LocalPosition();
        p.y += delta;
        ball->SetLocalPosition(p);
        heights.lowest = std::min(heights.lowest, p.y);
        heights.highest = std::max(heights.highest, p.y);
    }
    return heights;
}

void GameBall::SpawnBallLine() {
    const float top = GetHighestBallPosition();
    const int n = numberSpawn % 2 == 0 ? Config::NUMBER_BALL_EVEN : Config::NUMBER_BALL_ODD;
    GameRandom* random = GameRandom::Instant();
    for (int i = 0; i < n; ++i) {
        engine::Node* node = gameNodePool->GetBall(&GetNode());
        BallOf(node).Init(gameManager, random->GetRandomBallColor(), Config::BALL_TYPE_NORMAL,
                          numberSpawn);
        node->SetLocalPosition({(float(i) - float(n) / 2 + 0.5f) * Config::BALL_SIZE,
                                top + Config::BALL_LINE_DISTANCE, 0});
    }
    numberSpawn = GameUtils::SaturatingAdd(numberSpawn, 1);
}

// --- phases and the per-frame step -------------------------------------------------------------

void GameBall::PreparingGame() {
    const int missing = Config::NUMBER_BALL_LINE - GetNumberBallLine();
    for (int i = 0; i < missing; ++i)
        SpawnBallLine();
}

void GameBall::HandleUpdate() {
    const float dt = DeltaTime();
    if (GameState::IsPreparing())
        DropInStep(dt);
    if (GameState::IsPlay())
        PlayStep(dt);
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

void GameBall::PlayStep(float dt) {
    if (timeGameOver > 0) {
        // While the countdown runs nothing else of the field moves or counts.
        timeGameOver -= dt;
        if (timeGameOver > 0)
            return;
        timeGameOver = 0;
        if (CheckShowRevive()) {
            revive = true;
            game->ShowReviveForm();
        } else if (!revive) {
            gameManager->GameOver();
        }
        // Otherwise a revive offer is open and its outcome decides.
        return;
    }
    if (UpdatePosition(dt) < SPAWN_BELOW_Y)
        SpawnBallLine();
    UpdateBonus(dt);
    InitGiftForm(dt);
}

float GameBall::UpdatePosition(float dt) {
    if (up) {
        const Heights moved = MoveAllBalls(Config::BALL_BONUS_UP_SPEED * dt);
        if (moved.lowest > targetUp)
            up = false;
        return moved.highest;
    }
    const float lowest = GetLowestBallPosition();
    const float d = GameUtils::GetBallSpeed(gameManager->GetNumberBallColor(),
                                            gameInfo->GetCountShoot(), lowest) *
                    dt;
    const float highest =
        lowest > Config::BALL_LOWEST ? MoveAllBalls(d).highest : GetHighestBallPosition();
    if (lowest + d <= Config::BALL_LOWEST)
        StartTimeGameOver(lowest + d);  // marks balls, moves none
    return highest;
}

void GameBall::InitGiftForm(float dt) {
    timeShowGiftForm += dt;
    if (int(std::floor(timeShowGiftForm)) != Config::TIME_SHOW_GIFT_FORM)
        return;
    timeShowGiftForm = GIFT_FORM_DONE;
    if (game->GetNumberPlayGame() >= Config::LEVEL_SHOW_GIFT_FORM) {
        game->ShowGiftForm();
        gameManager->ReadyGame();
    }
}

void GameBall::StartGame() {
    StartTimeBonus();
}

void GameBall::GameOver() {
    const auto& balls = GetListBallNodeChildren();
    while (!balls.empty()) {
        engine::Node* last = balls.back();
        gameEffect->AddFall(last);
        gameNodePool->PutBall(last);
    }
}

// --- bottom line, countdown and revive ---------------------------------------------------------

void GameBall::StartTimeGameOver(float y) {
    GetListBallsNodeWithY(y, ballScratch);
    for (Ball* ball : ballScratch)
        ball->ShowEffectTwinkling();
    timeGameOver = Config::TIME_GAME_OVER;
    music->PlayAlertGameOver();
}

void GameBall::CheckTimeGameOver(engine::Node* ballNode) {
    if (ballNode->LocalPosition().y > Config::BALL_LOWEST)
        return;
    BallOf(ballNode).ShowEffectTwinkling();
    if (timeGameOver == 0)
        timeGameOver = Config::TIME_GAME_OVER;
}

void GameBall::CheckEndTimeGameOver() {
    if (GetLowestBallPosition() > Config::BALL_LOWEST)
        EndTimeGameOver();
}

void GameBall::EndTimeGameOver() {
    for (engine::Node* ball : GetListBallNodeChildren())
        BallOf(ball).HideEffectTwinkling();
    timeGameOver = 0;
}

bool GameBall::CheckShowRevive() const {
    if (!TROX::Common::IsShowAdsReward())
        return false;
    const MaxManager* ads = MaxManager::Instant();
    if (!ads || !ads->IsRewardAdAvailable() || revive)
        return false;
    // In 64 bits, so that a stamp from a clock set far back cannot overflow the difference.
    const long long sinceRevive =
        static_cast<long long>(TROX::Utils::GetCurrentTimeStamp()) - SaveData::GetTimeRevive();
    return double(sinceRevive) >= double(TROX::Common::ReviveTime());
}

void GameBall::BallRevive() {
    revive = false;
    up = true;
    targetUp = float(TROX::Common::BallReviveTarget());
    EndTimeGameOver();
}

void GameBall::BallUp() {
    // An empty field has nothing to lift. Its lowest position is only the empty-field marker, and
    // a target above that would carry the next lines away out of reach for minutes.
    if (GetListBallNodeChildren().empty())
        return;
    up = true;
    targetUp = GetLowestBallPosition() + Config::BALL_BONUS_UP_DISTANCE;
}

// --- shot resolution ---------------------------------------------------------------------------

void GameBall::BallShootCollision(engine::Node* ballShootObject, engine::Node* ballObject) {
    music->PlayCollision();
    const BallShoot& shot = *ballShootObject->FindComponent<BallShoot>();
    GetFieldEggs(eggScratch);
    const engine::Vec3 at =
        TROX::PositionUtils::GetLocalPositionOfBInA(*ballShootObject, GetNode());
    engine::Vec3 slot;
    if (!FieldGeometry::NearestFreeSlot(eggScratch, ballObject->LocalPosition(), at, slot)) {
        // The shot is lost: nothing placed, scored or saved.
        CheckEndTimeGameOver();
        return;
    }
    engine::Node* node = gameNodePool->GetBall(&GetNode());
    BallOf(node).Init(gameManager, shot.GetColor(), shot.GetType(), -1);
    node->SetLocalPosition(slot);
    if (!Explose(node))
        CheckTimeGameOver(node);
    gameManager->SaveGameData();
}

void GameBall::GetFieldEggs(std::vector<FieldEgg>& out) const {
    out.clear();
    for (const engine::Node* node : GetListBallNodeChildren()) {
        const Ball& ball = BallOf(node);
        out.push_back({node->LocalPosition(), ball.GetColor(), ball.GetNumberSpawn()});
    }
}

void GameBall::NodesAt(const FieldGeometry::IndexList& indices, NodeList& out) const {
    const auto& balls = GetListBallNodeChildren();
    out.clear();
    for (const int i : indices)
        out.push_back(balls[std::size_t(i)]);
}

int GameBall::IndexOf(const engine::Node* ballNode) const {
    const auto& balls = GetListBallNodeChildren();
    return int(std::find(balls.begin(), balls.end(), ballNode) - balls.begin());
}

bool GameBall::Explose(engine::Node* ballNode) {
    GetFieldEggs(eggScratch);
    if (BallOf(ballNode).GetType() == Config::BALL_TYPE_BOM)
        return ExploseBom(ballNode);
    return ExploseNormal(ballNode);
}

void GameBall::RemoveGroupAndScore(engine::Node* ballNode, const FieldGeometry::IndexList& group) {
    NodesAt(group, groupScratch);
    for (engine::Node* ball : groupScratch) {
        gameEffect->AddExplose(BallOf(ball).GetColor(), ball->LocalPosition());
        gameNodePool->PutBall(ball);
        CheckBallBonus(ball, false);
    }
    GetFieldEggs(eggScratch);
    NodesAt(geometry.Falls(eggScratch, {}, numberSpawn - 1), fallScratch);
    for (engine::Node* ball : fallScratch) {
        gameEffect->AddFall(ball);
        gameNodePool->PutBall(ball);
        CheckBallBonus(ball, true);
    }
    // Scored at the place the landed ball had: the pool leaves a node where it was.
    AddScore(
        ballNode,
        GameUtils::GetScoreByBallExploseAndFall(int(groupScratch.size()), int(fallScratch.size())),
        0);
    // After the move's own score, so that a multiplier in the group does not count for it.
    for (engine::Node* ball : groupScratch)
        ExploseBallType(ball);
}

bool GameBall::ExploseNormal(engine::Node* ballNode) {
    const FieldGeometry::IndexList& group = geometry.Group(eggScratch, IndexOf(ballNode));
    if (group.size() < 3) {
        gameInfo->OnNotGetScore();
        return false;
    }
    RemoveGroupAndScore(ballNode, group);
    CheckEndTimeGameOver();
    gameInfo->OnGetScore();
    music->PlayExplose();
    return true;
}

bool GameBall::ExploseBom(engine::Node* ballNode) {
    RemoveGroupAndScore(ballNode, geometry.BombGroup(eggScratch, ballNode->LocalPosition()));
    BallUp();
    // Unconditional: a bomb always stops the countdown, even at the bottom line.
    EndTimeGameOver();
    gameInfo->OnGetScore();
    music->PlayExplose();
    return true;
}

void GameBall::ExploseBallType(engine::Node* ballNode) {
    const std::string& type = BallOf(ballNode).GetType();
    if (const int x = MultiplierOf(type)) {
        gameX->AddX(x);
    } else if (type == Config::BALL_TYPE_UP) {
        // Several of them in one explosion set the same target: one lift.
        BallUp();
    } else if (const int score = FlatScoreOf(type)) {
        AddScore(ballNode, score, FLAT_SCORE_ADD_Y);
    }
}

void GameBall::AddScore(engine::Node* ballNode, int score, float addY) {
    const int x = gameX->GetX();
    gameInfo->AddScore(score * x);
    gameEffectScore->AddScore(ballNode, score, x, addY);
    gameEffectChat->AddChat(ballNode, score);
}

// --- bonus marks -------------------------------------------------------------------------------

void GameBall::StartTimeBonus() {
    timeBonus = 0;
    timeBonusTarget =
        float(TROX::Utils::GetRandomInt(Config::BALL_BONUS_MIN_TIME, Config::BALL_BONUS_MAX_TIME));
}

void GameBall::UpdateBonus(float dt) {
    if (timeBonusTarget <= 0)
        return;
    timeBonus += dt;
    if (timeBonusTarget <= timeBonus) {
        SpawnBallBonus();
        timeBonusTarget = 0;  // stopped until the mark ends
    }
}

void GameBall::SpawnBallBonus() {
    // Drawn among the unmarked balls only, so that a field of marked balls cannot stall the
    // draw; such a field gets no new mark.
    ballScratch.clear();
    for (engine::Node* node : GetListBallNodeChildren()) {
        Ball& ball = BallOf(node);
        if (ball.IsCanBonus())
            ballScratch.push_back(&ball);
    }
    if (ballScratch.empty())
        return;
    const int pick = TROX::Utils::GetRandomInt(0, int(ballScratch.size()) - 1);
    ballScratch[std::size_t(pick)]->ShowEffectBonus();
}

void GameBall::CheckBallBonus(engine::Node* ballNode, bool isFall) {
    Ball& ball = BallOf(ballNode);
    if (!ball.IsBonus())
        return;
    ball.HideEffectBonus();
    StartTimeBonus();
    if (isFall)
        return;  // a marked ball that falls awards nothing
    const std::string_view type = GameRandom::Instant()->GetRandomBallBonus();
    gameEffect->AddBonusFall(ballNode, type);
    listBonus.emplace_back(type);
    music->PlayEggExplose();
}

// --- save and restore --------------------------------------------------------------------------

void GameBall::GetSaveData(BallData& data) const {
    const auto& balls = GetListBallNodeChildren();
    data.balls.reserve(SAVED_FIELD_SLOTS);  // once: a fuller field later does not reach the heap
    data.balls.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const engine::Node* node = balls[balls.size() - 1 - i];  // last child first
        const Ball& ball = BallOf(node);
        BallDataItem& item = data.balls[i];
        item.type = ball.GetType();
        item.color = ball.GetColor();
        item.numberSpawn = ball.GetNumberSpawn();
        item.position = {node->LocalPosition().x, node->LocalPosition().y};
    }
    data.revive = revive;
    data.up = up;
    data.targetUp = targetUp;
    data.numberSpawn = numberSpawn;
    data.timeGameOver = timeGameOver;
    data.listBonus.reserve(listBonus.capacity());
    data.listBonus = listBonus;
}

BallData GameBall::GetSaveData() const {
    BallData data;
    GetSaveData(data);
    return data;
}

void GameBall::CheckSavedField(const BallData& data) {
    if (data.numberSpawn < 0)
        throw std::runtime_error("its field counts " + std::to_string(data.numberSpawn) + " lines");
    if (data.balls.size() > SAVED_FIELD_SLOTS) {
        throw std::runtime_error("its field holds " + std::to_string(data.balls.size()) +
                                 " balls, more than its slots");
    }
    // Every ball sits on a half column and on a line a whole number of line distances from the
    // first ball's, one ball a slot: the lattice that spawning and snapping keep.
    std::vector<std::pair<int, int>> slots;
    slots.reserve(data.balls.size());
    for (const BallDataItem& item : data.balls) {
        if (item.color < 0 || item.color >= Config::BALL_NUMBER_TYPE)
            throw std::runtime_error("a saved ball has colour " + std::to_string(item.color));
        if (item.numberSpawn < -1)
            throw std::runtime_error("a saved ball has spawn number " +
                                     std::to_string(item.numberSpawn));
        const float x = item.position.x;
        const float y = item.position.y;
        const float firstY = data.balls.front().position.y;
        const float column = std::round(x / HALF_COLUMN);
        const float line = std::round((y - firstY) / Config::BALL_LINE_DISTANCE);
        if (!std::isfinite(x) || !(std::abs(y) <= SAVED_FIELD_REACH) ||
            std::abs(column) > SIDE_COLUMNS ||
            std::abs(x - column * HALF_COLUMN) > Config::DELTA_CHECK_SAME_POSITION ||
            std::abs(line) >= SAVED_FIELD_LINES ||
            std::abs(y - firstY - line * Config::BALL_LINE_DISTANCE) >
                Config::DELTA_CHECK_SAME_POSITION) {
            throw std::runtime_error("a saved ball lies off the field's slots");
        }
        slots.emplace_back(int(line), int(column));
    }
    std::sort(slots.begin(), slots.end());
    if (std::adjacent_find(slots.begin(), slots.end()) != slots.end())
        throw std::runtime_error("two saved balls share a slot");
    if (!slots.empty() && slots.back().first - slots.front().first >= SAVED_FIELD_LINES)
        throw std::runtime_error("its field spans more lines than the play area");
}

void GameBall::ResumeData(const BallData& data) {
    CheckSavedField(data);
    up = data.up;
    // A restored game has no revive form on screen, so no offer is open: the countdown's end
    // then offers a revive again or ends the game instead of waiting for a form that never came.
    revive = false;
    targetUp = data.targetUp;
    numberSpawn = data.numberSpawn;
    timeGameOver = data.timeGameOver;
    listBonus = data.listBonus;
    for (const BallDataItem& item : data.balls) {
        engine::Node* node = gameNodePool->GetBall(&GetNode());
        BallOf(node).Init(gameManager, item.color, item.type, item.numberSpawn);
        node->SetLocalPosition({item.position.x, item.position.y, 0});
    }
    const float lowest = GetLowestBallPosition();
    if (lowest <= Config::BALL_LOWEST)
        StartTimeGameOver(lowest);
    StartTimeBonus();
}

}  // namespace GAME
