#include "core/BallBonusFall.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
constexpr float LOWEST_Y = -2000;
constexpr float FADE_PER_SECOND = 60 * 3 / 255.0f;
}  // namespace

void BallBonusFall::Init(GameManager* manager, std::string_view type_) {
    gameManager = manager;
    StopAllRoutines();
    type.assign(type_.data(), type_.size());
    if (const int icon = icons.For(type))
        typeSprite->SetSprite(icon);  // any other type keeps the image it has
    typeSprite->SetColor(typeSprite->GetColor().WithAlpha(1));
    speed = float(TROX::Utils::GetCosmeticRandomInt(500, 1000));
    acceleration = float(TROX::Utils::GetCosmeticRandomInt(-100, -50));
    initSuccess = true;
}

void BallBonusFall::Tick() {
    if (!initSuccess)
        return;
    // Back to the pool below the screen, or once faded out: slowing all the while, an icon may
    // stop short of the bottom and drift up again unseen, and would then never leave.
    if (GetNode().LocalPosition().y <= LOWEST_Y || typeSprite->GetColor().a <= 0) {
        initSuccess = false;
        gameManager->gameNodePool->PutBallBonusFall(&GetNode());
        return;
    }
    const float dt = DeltaTime();
    speed += acceleration * dt;
    engine::Vec3 world = GetNode().WorldPosition();
    world.y -= speed * dt;
    GetNode().SetWorldPosition(world);
    const engine::Color c = typeSprite->GetColor();
    typeSprite->SetColor(c.WithAlpha(c.a - FADE_PER_SECOND * dt));
}

}  // namespace GAME
