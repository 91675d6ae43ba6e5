/*
 * Stateless rule formulas and platform queries. The descent speed combines the lowest ball's
 * height with a rate that rises with the shots fired and drops with more colours. The screen and
 * store helpers read the current runtime on each call.
 */
#include "core/GameUtils.h"

#include <algorithm>
#include <limits>

#include "core/Config.h"
#include "core/FieldGeometry.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"

namespace GAME {

int GameUtils::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // Two ints overflow only when they have the same sign, so the sign of b alone tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

float GameUtils::GetBallSpeed(int numberColor, int numberShoot, float lowestBallPosition) {
    // The height factor runs linearly from 0.5 at -350 to 5 at 500 and is held beyond both ends,
    // so the field slows as it gets lower. At 75 it is 0.5 + 4.5 * 425 / 850 = 2.75; with 3
    // colours and 5 shots the speed is -15 * 0.5 * 2.75 = -20.625.
    float a;
    if (lowestBallPosition >= 500)
        a = 5;
    else if (lowestBallPosition <= -350)
        a = 0.5f;
    else
        a = 0.5f + 4.5f * (lowestBallPosition + 350) / 850;
    return -15 * GetRateMoveByNumberColor(numberColor, numberShoot) * a;
}

float GameUtils::GetRateMoveByNumberColor(int numberColor, int numberShoot) {
    float rate;
    if (numberShoot <= 10)
        rate = 0.5f;
    else if (numberShoot <= 20)
        rate = 0.6f;
    else if (numberShoot <= 40)
        rate = 0.7f;
    else if (numberShoot <= 80)
        rate = 0.8f;
    else if (numberShoot <= 160)
        rate = 0.9f;
    else
        rate = 1.0f;
    // More colours slow the field: 30 shots with 4 colours give 0.7 * 0.75 = 0.525.
    switch (numberColor) {
        case 4:
            return rate * 0.75f;
        case 5:
            return rate * 0.625f;
        case 6:
            return rate * 0.5f;
        default:
            return rate;
    }
}

int GameUtils::GetScoreByBallExploseAndFall(int numberBallExplose, int numberBallFall) {
    // The max keeps the score from becoming zero when nothing falls: 3 exploded give 30 with none
    // fallen and 120 with 4.
    return 10 * numberBallExplose * std::max(numberBallFall, 1);
}

float GameUtils::GetRateBallNewSpeed(int numberColor) {
    return numberColor == 3 ? 1.25f : 1.0f;
}

bool GameUtils::IsNewResolution() {
    const auto& camera = engine::Runtime::Current().GetCamera();
    // Divided as floats, because integer division would turn 2400 / 1080 into 2 and miss a screen
    // above 2:1.
    return float(camera.ScreenHeight()) / float(camera.ScreenWidth()) > 2.0f;
}

std::string GameUtils::GetStoreUrl() {
    // Desktop builds rate and share through the same store page as Android.
    if (IsIOS())
        return std::string(Constant::APPLE_STORE_URL);
    return Constant::GOOGLE_PLAY_URL();
}

bool GameUtils::IsAndroid() {
    return engine::Runtime::Current().GetPlatform().IsAndroid();
}

bool GameUtils::IsIOS() {
    return engine::Runtime::Current().GetPlatform().IsIOS();
}

void GameUtils::MoveAndBounce(engine::Node& node, float dx, float dy, float& addX) {
    engine::Vec3 p = node.LocalPosition();
    FieldGeometry::MoveAndBounce(p, dx, dy, addX);
    node.SetLocalPosition(p);
}

}  // namespace GAME
