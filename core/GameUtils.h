#pragma once

#include <string>

namespace engine {
class Node;
}

namespace GAME {

// Helpers of the rules: descent speed, shot score, moving-ball speed, screen shape, store page.
class GameUtils {
  public:
    // Descent speed of the field in units per second (negative: downward).
    static float GetBallSpeed(int numberColor, int numberShoot, float lowestBallPosition);
    static float GetRateMoveByNumberColor(int numberColor, int numberShoot);
    // Base score of a shot: 10 per exploded ball, times the falling balls when two or more fall.
    static int GetScoreByBallExploseAndFall(int numberBallExplose, int numberBallFall);
    static float GetRateBallNewSpeed(int numberColor);
    // a + b, held at the ends of int instead of overflowing.
    static int SaturatingAdd(int a, int b);
    // The screen is taller than 2:1.
    static bool IsNewResolution();
    static std::string GetStoreUrl();
    static bool IsAndroid();
    static bool IsIOS();
    // One flight sub-step of a shot or the moving ball: the node moves by (dx, dy) in its
    // parent's frame, and its horizontal direction turns round once its centre is past a side
    // limit (+-263); it is not pushed back inside.
    static void MoveAndBounce(engine::Node& node, float dx, float dy, float& addX);
};

}  // namespace GAME
