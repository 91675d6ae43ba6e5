/*
 * Feeds balls through two slots and sends them into flight. An accepted shot gives the ball under
 * shootNode a velocity and hands it to moveNode, then InitNextBall slides the ball of nextNode
 * into the launcher and puts a fresh one behind it. No ball pointer is kept: the last child of a
 * slot node is that slot's ball, and saving reads the slots the same way. Init has to run first,
 * and then either PreparingGame or ResumeData fills the two slots.
 */
#include "core/GameBallShoot.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/Common.h"
#include "core/BallShoot.h"
#include "core/Config.h"
#include "core/GameBall.h"
#include "core/GameDecoration.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameRandom.h"
#include "core/GameState.h"
#include "core/Music.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"

namespace GAME {

namespace {
// Pi / 180, for the trigonometric functions that take radians.
constexpr float DEG_TO_RAD = 0.017453292f;
// The next ball slides from the next slot into the launcher.
constexpr engine::Vec3 NEXT_SLOT_OFFSET{-200, 45, 0};
constexpr float NEXT_SLIDE_TIME = 0.1f;
// The combo's bomb comes a moment after the shot that earned it.
constexpr float BOOM_DELAY = 0.05f;
}  // namespace

void GameBallShoot::Init(GameManager* manager) {
    gameManager = manager;
    gameBall = manager->gameBall;
    gameDecoration = manager->gameDecoration;
    gameNodePool = manager->gameNodePool;
    gameInfo = manager->gameInfo;
    music = manager->music;
}

// Clearing hasShot lets the first shot of the next game through without a wait. The inner loop
// takes balls from the end of each slot and relies on PutBallShoot removing the ball from its
// parent, since otherwise LastChild would return the same node forever.
void GameBallShoot::Reset() {
    lastTimeShoot = 0;
    hasShot = false;
    for (engine::Node* slot : {moveNode, shootNode, nextNode}) {
        while (engine::Node* last = slot->LastChild())
            gameNodePool->PutBallShoot(last);
    }
}

void GameBallShoot::PreparingGame() {
    GameRandom* random = GameRandom::Instant();
    InstanceBallShootNode(random->GetRandomBallColor(), Config::BALL_TYPE_NORMAL);
    InstanceBallNextNode(random->GetRandomBallColor(), Config::BALL_TYPE_NORMAL);
}

engine::Node* GameBallShoot::GetBallShootNode() const {
    return shootNode->LastChild();
}

engine::Node* GameBallShoot::GetBallNextNode() const {
    return nextNode->LastChild();
}

void GameBallShoot::InstanceBallShootNode(int color, std::string_view type) {
    engine::Node* node = gameNodePool->GetBallShoot(shootNode);
    auto* ball = node->FindComponent<BallShoot>();
    ball->Init(gameManager, color, type);
    ball->ShowHighLight(false);
}

void GameBallShoot::InstanceBallNextNode(int color, std::string_view type) {
    engine::Node* node = gameNodePool->GetBallShoot(nextNode);
    auto* ball = node->FindComponent<BallShoot>();
    ball->Init(gameManager, color, type);
    ball->ShowHighLight(true);
    node->SetLocalScale(1.1f);
}

void GameBallShoot::GetSaveData(BallShootData& data) const {
    // After game over both slots are empty; the record then keeps plain zeros.
    const engine::Node* current = GetBallShootNode();
    const engine::Node* next = GetBallNextNode();
    // The record is cleared before the slots are read, so a reused one keeps no ball from an
    // earlier save when a slot is empty.
    data = BallShootData();
    if (current) {
        const auto* ball = current->FindComponent<BallShoot>();
        data.ballShoot = {ball->GetType(), ball->GetColor()};
    }
    if (next) {
        const auto* ball = next->FindComponent<BallShoot>();
        data.ballNext = {ball->GetType(), ball->GetColor()};
    }
}

BallShootData GameBallShoot::GetSaveData() const {
    BallShootData data;
    GetSaveData(data);
    return data;
}

void GameBallShoot::ResumeData(const BallShootData& data) {
    // Both colours are checked before a ball is taken from the pool, so a bad record throws with
    // the slots untouched. Valid colours run from 0 to BALL_NUMBER_TYPE - 1. The slots are not
    // emptied here, so they must be empty on entry.
    for (const BallShootItem* item : {&data.ballShoot, &data.ballNext}) {
        if (item->color < 0 || item->color >= Config::BALL_NUMBER_TYPE) {
            throw std::runtime_error("a saved shooter ball has colour " +
                                     std::to_string(item->color));
        }
    }
    InstanceBallShootNode(data.ballShoot.color, data.ballShoot.type);
    InstanceBallNextNode(data.ballNext.color, data.ballNext.type);
}

void GameBallShoot::ShootBall(float angle) {
    if (!CheckTimeShoot())
        return;
    const float speed = float(TROX::Common::BallShootSpeed());
    // The angle is in degrees from straight up, positive to the right, which is why x takes the
    // sine and y the cosine. An angle of 0 gives (0, speed), and -30 gives about (-0.5, 0.87)
    // times speed.
    const float rad = angle * DEG_TO_RAD;
    const float addX = std::sin(rad) * speed;
    const float addY = std::cos(rad) * speed;
    engine::Node* current = GetBallShootNode();
    if (!current)
        return;  // the stamp stays taken
    auto* ball = current->FindComponent<BallShoot>();
    // A ball still sliding in from the next slot flies from where it is.
    ball->StopAllRoutines();
    ball->SetSpeed(addX, addY);
    // The ball leaves shootNode before InitNextBall moves its successor in, so the launcher holds
    // one ball at a time.
    current->SetParent(moveNode, true);
    InitNextBall();
    gameInfo->AddCountShoot();
    gameDecoration->ShootBall();
    // A shot made in the ready state is what starts play; the slots have been refilled by then.
    if (GameState::IsReady())
        gameManager->StartGame();
    music->PlayShoot();
}

// Accepting a shot also records its time, so call this once per attempt and not as a plain query.
// A refusal leaves the stamp alone, so repeated tries do not lengthen the wait. With an interval
// of 0.2 s and a shot at 1.0 s, a try at 1.1 s fails and one at exactly 1.2 s passes.
bool GameBallShoot::CheckTimeShoot() {
    const std::int64_t now = GetRuntime().GetClock().RunningNanoseconds();
    if (hasShot &&
        now - lastTimeShoot < engine::Clock::ToNanoseconds(TROX::Common::BallShootTime())) {
        return false;
    }
    lastTimeShoot = now;
    hasShot = true;
    return true;
}

void GameBallShoot::InitNextBall() {
    if (engine::Node* next = GetBallNextNode()) {
        auto* ball = next->FindComponent<BallShoot>();
        ball->ShowHighLight(false);
        ball->StopAllRoutines();
        next->SetParent(shootNode);
        // The offset is local to the launcher, so it is set after the change of parent; the slide
        // then ends at the launcher's origin.
        next->SetLocalPosition(NEXT_SLOT_OFFSET);
        // Run by the ball, so that the slide ends with the ball whenever it leaves the launcher.
        ball->StartRoutine(MoveToPosition(next, {0, 0, 0}, NEXT_SLIDE_TIME));
    }
    // The last bonus earned is the first handed out.
    std::vector<std::string>& listBonus = gameBall->GetListBonus();
    engine::Node* node = gameNodePool->GetBallShoot(nextNode);
    auto* ball = node->FindComponent<BallShoot>();
    // The type may be a view into the list's last string, so that entry is popped only after Init
    // has used it.
    ball->Init(gameManager, GameRandom::Instant()->GetRandomBallColor(),
               listBonus.empty() ? Config::BALL_TYPE_NORMAL : std::string_view(listBonus.back()));
    if (!listBonus.empty())
        listBonus.pop_back();
    ball->ShowHighLight(true);
}

void GameBallShoot::InitBallShootBoom() {
    CallLater(&GameBallShoot::DelayedBallShootBoom, BOOM_DELAY);
}

void GameBallShoot::DelayedBallShootBoom() {
    // The launcher is looked up when the delay ends, so the bomb goes to whichever ball is there
    // by then, even if another shot came in between. With an empty launcher there is neither bomb
    // nor flash.
    engine::Node* current = GetBallShootNode();
    if (!current)
        return;
    current->FindComponent<BallShoot>()->SetType(Config::BALL_TYPE_BOM);
    gameDecoration->ShowFlash();
}

engine::Routine GameBallShoot::MoveToPosition(engine::Node* node, engine::Vec3 target,
                                              float duration) {
    const engine::Vec3 start = node->LocalPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        node->SetLocalPosition(engine::Vec3::Lerp(start, target, elapsed / duration));
        elapsed += DeltaTime();
        co_await engine::NextFrame{};
    }
    // Frame steps rarely add up to the duration, so the target is set exactly at the end. With
    // 0.04 s frames and a 0.1 s slide the ball is placed at 0, 40 and 80 percent, then here. A
    // duration of zero jumps straight to the target.
    node->SetLocalPosition(target);
}

}  // namespace GAME
