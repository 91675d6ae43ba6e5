/*
 * Launches a burst upwards with a random speed and pull, then moves and fades it frame by frame.
 * Init restarts the shards along with the burst and starts the timer that alone hands the node
 * back to the pool.
 */
#include "core/BallExplose.h"

#include "core/BallExplosePiece.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
constexpr float LOWEST_Y = -2000;
// Two 255ths a frame at 60 frames per second, about 0.47 of the alpha each second.
constexpr float FADE_PER_SECOND = 60 * 2 / 255.0f;
constexpr float SHOW_TIME = 2;
}  // namespace

void BallExplose::Init(GameManager* manager, int color) {
    gameManager = manager;
    GetNode().AddAlphaGroup();
    for (BallExplosePiece* piece : listBallExplosePiece) {
        piece->Reset();
        piece->Init(color);
    }
    isInitSuccess = true;
    StartRoutine(DelayHide());
    if (eggNode)
        eggNode->SetLocalPosition({0, 0, 0});
    GetNode().SetGroupAlpha(1);
    acceleration = float(TROX::Utils::GetCosmeticRandomInt(-100, -70));
    speedY = float(TROX::Utils::GetCosmeticRandomInt(250, 500));
}

engine::Routine BallExplose::DelayHide() {
    co_await engine::Seconds{SHOW_TIME};
    gameManager->gameNodePool->PutBallExplose(&GetNode());
}

void BallExplose::Tick() {
    // Below the limit the burst only stops moving and fading; it still waits for DelayHide.
    if (!isInitSuccess || GetNode().LocalPosition().y <= LOWEST_Y)
        return;
    const float dt = DeltaTime();
    // The pull is per frame, as the burst was tuned at 60 frames per second.
    speedY += acceleration;
    engine::Vec3 p = GetNode().LocalPosition();
    // From 250 with a pull of -100, the first three frames move at 150, 50 and -50.
    p.y += speedY * dt;
    GetNode().SetLocalPosition(p);
    GetNode().SetGroupAlpha(GetNode().GroupAlpha() - FADE_PER_SECOND * dt);
}

}  // namespace GAME
