/*
 * Checks how pointer and key input become an aim angle, a visible arrow and a flying projectile.
 * The tests run a whole game session, feed it script lines or key events and compare the arrow
 * node with the projectiles in the dump. Signs differ between the two: the arrow's rotation is
 * positive to the left, a heading is positive to the right, so an aim of 45 degrees shows as a
 * rotation of -45. A session needs 40 frames to reach READY, and a test that wants an earlier
 * phase runs fewer. The tutorial test opens two sessions one after the other on the same data
 * directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameBallShoot.h"
#include "core/GameDecoration.h"
#include "core/GameHint.h"
#include "core/GameManager.h"
#include "engine/InputRouter.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

using nlohmann::json;
using testing_support::GameSession;

namespace {

// Script pointer coordinates (pixels, origin top-left) of the point (dx, dy) pixels from the aim
// origin, y up.
std::string At(GameSession& game, float dx, float dy) {
    const GAME::GameHint& hint = *game.Manager().gameHint;
    const engine::Vec3 origin =
        game.Runtime().GetCamera().WorldToScreen(hint.rootNode->WorldPosition());
    // The camera's y grows upward and the script's grows downward from the top of a screen 1280
    // high, so a point 200 above the origin gets a y that is 200 smaller.
    return std::to_string(origin.x + dx) + " " + std::to_string(1280 - (origin.y + dy));
}

const engine::Node& Arrow(GameSession& game) {
    return *game.Manager().gameHint->lineNode;
}

// The angle a projectile flies at, in degrees from straight up, positive to the right.
float Heading(const json& shot) {
    // With x as the first argument, atan2 measures from straight up instead of from the x axis:
    // equal parts give 45, and a shot to the left gives a negative angle. The factor turns radians
    // into degrees.
    return std::atan2(shot["addX"].get<float>(), shot["addY"].get<float>()) * 57.29578f;
}

}  // namespace

TEST(Aim, TheFingerAboveTheOriginAimsAtItAndLevelOrBelowTakesTheLimitOnItsSide) {
    struct Case {
        float dx, dy, angle;
    };
    // The point (150, -50) lies about 108 degrees from straight up, so the aim stops at 85. With
    // no sideways offset, a point level with the origin or below it counts as being on the right,
    // as (0, -50) and (0, 0) show.
    const Case cases[] = {
        {0, 200, 0},    {200, 200, 45},   {-200, 200, -45}, {200, 0, 85}, {-200, 0, -85},
        {150, -50, 85}, {-150, -50, -85}, {0, -50, 85},     {0, 0, 85},  // a tap on the origin
                                                                         // itself
    };
    GameSession game;
    game.Frames(40);
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        game.Run("down " + At(game, c.dx, c.dy));
        EXPECT_TRUE(Arrow(game).ActiveFlag()) << where;
        EXPECT_NEAR(Arrow(game).LocalRotation(), -c.angle, 1e-3) << where;
        // The arrow reaches 300 beyond the finger: for (200, 200) that is 282.8 + 300 = 582.8, and
        // for a tap on the origin just 300, the length a reset also gives.
        EXPECT_NEAR(Arrow(game).Size().y, std::hypot(c.dx, c.dy) + 300, 1e-3) << where;
        game.Run("up " + At(game, c.dx, c.dy));
        EXPECT_FALSE(Arrow(game).ActiveFlag()) << where;
        const json shots = game.Dump()["projectiles"];
        // Shots from earlier cases may still be in flight, so the newest one, at the end of the
        // list, is read.
        ASSERT_FALSE(shots.empty()) << where;
        EXPECT_NEAR(Heading(shots.back()), c.angle, 1e-3) << where;
        game.Frames(16);
    }
    game.Manager().Reset();
    EXPECT_FLOAT_EQ(Arrow(game).LocalRotation(), 0);
    EXPECT_FLOAT_EQ(Arrow(game).Size().y, 300);
}

TEST(Aim, TheShotTakesTheAngleOfTheReleasePointNotOfTheLastDrag) {
    GameSession game;
    game.Frames(40);
    game.Run("down " + At(game, 0, 100) + "\ndrag " + At(game, 100, 100));
    EXPECT_NEAR(Arrow(game).LocalRotation(), -45, 1e-3);
    game.Run("exit " + At(game, 100, 100));
    EXPECT_TRUE(Arrow(game).ActiveFlag()) << "leaving the area changes nothing";
    EXPECT_NEAR(Arrow(game).LocalRotation(), -45, 1e-3);
    // The release first turns the aim to its own point, from 45 on the right to 45 on the left,
    // and the projectile follows that.
    game.Run("up " + At(game, -100, 100));
    EXPECT_NEAR(Arrow(game).LocalRotation(), 45, 1e-3);
    const json d = game.Dump();
    ASSERT_EQ(d["projectiles"].size(), 1u);
    EXPECT_NEAR(Heading(d["projectiles"][0]), -45, 1e-3);
    EXPECT_EQ(d["phase"], "PLAY") << "the release in READY starts the game";
}

TEST(Aim, AReleaseFiresNothingOutsideReadyAndPlay) {
    struct Case {
        const char* phase;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*enter)(GameSession&);
    };
    // Each case ends with a ball in the launcher, so that a shot would show.
    const Case cases[] = {
        {"PREPARING", [](GameSession&) {}},
        {"STOP",
         [](GameSession& game) {
             game.Frames(40);
             game.Manager().Reset();
             // Only the launcher is prepared, not the manager, so a ball is loaded while the phase
             // stays STOP.
             game.Manager().gameBallShoot->PreparingGame();
         }},
        {"PAUSE",
         [](GameSession& game) {
             game.Frames(40);
             game.Manager().PauseGame();
         }},
        {"GAME_OVER",
         [](GameSession& game) {
             game.Frames(40);
             game.Manager().StartGame();
             game.Manager().GameOver();
             game.Manager().gameBallShoot->PreparingGame();
         }},
    };
    for (const Case& c : cases) {
        GameSession game;
        // One frame leaves the session in PREPARING, which the first case relies on, as its enter
        // function does nothing.
        game.Frames(1);
        // Pressed before the phase changes: a form opened meanwhile does not take the release.
        game.Run("down " + At(game, 0, 200));
        EXPECT_TRUE(Arrow(game).ActiveFlag());
        c.enter(game);
        ASSERT_EQ(game.Dump()["phase"], c.phase);
        game.Run("up " + At(game, 0, 200));
        // The release still ends the aiming and hides the arrow, although no ball leaves.
        EXPECT_FALSE(Arrow(game).ActiveFlag()) << c.phase;
        const json d = game.Dump();
        EXPECT_TRUE(d["projectiles"].empty()) << c.phase;
        EXPECT_EQ(d["countShoot"], 0) << c.phase;
        EXPECT_FALSE(d["shooter"]["current"].is_null()) << c.phase;
    }
}

TEST(Aim, KeysTurnTheShownArrowShootAlongItAndPauseOnlyWhileNothingCoversTheGame) {
    using Key = engine::InputRouter::Key;
    GameSession game;
    game.Frames(40);
    engine::InputRouter& keys = game.Runtime().Input();
    keys.KeyDown(Key::Right);
    game.Frames(30);  // half a second at 90 degrees a second
    keys.KeyUp(Key::Right);
    EXPECT_TRUE(Arrow(game).ActiveFlag()) << "the arrow shows while keys aim";
    // 30 frames at 1.5 degrees each make 45. The tolerance of 1 is smaller than one frame's turn,
    // so a frame too many or too few would fail.
    EXPECT_NEAR(Arrow(game).LocalRotation(), -45, 1);
    keys.KeyDown(Key::Left);
    // From -45 to 85 is 130 degrees, about 87 frames, so 600 frames press far past the limit.
    game.Frames(600);
    keys.KeyUp(Key::Left);
    EXPECT_NEAR(Arrow(game).LocalRotation(), 85, 1e-3) << "held, the aim stops at its limit";
    keys.KeyDown(Key::Action);
    game.Frames(1);
    EXPECT_FALSE(Arrow(game).ActiveFlag());
    json d = game.Dump();
    ASSERT_EQ(d["projectiles"].size(), 1u);
    EXPECT_NEAR(Heading(d["projectiles"][0]), -85, 1e-3);
    EXPECT_EQ(d["phase"], "PLAY");

    game.Frames(60);
    keys.KeyDown(Key::Pause);
    game.Frames(1);
    // The key is released so that the press below, with the form open, is a new one.
    keys.KeyUp(Key::Pause);
    d = game.Dump();
    EXPECT_EQ(d["phase"], "PAUSE");
    ASSERT_NE(std::find(d["forms"].begin(), d["forms"].end(), "PauseForm"), d["forms"].end());
    // The first shot may still be listed, so the count is compared with its earlier value and not
    // with zero.
    const std::size_t shots = d["projectiles"].size();
    keys.KeyDown(Key::Action);
    keys.KeyDown(Key::Pause);
    game.Frames(2);
    d = game.Dump();
    EXPECT_EQ(d["projectiles"].size(), shots) << "the pause form takes no play keys";
    EXPECT_EQ(d["phase"], "PAUSE");
}

TEST(Aim, TheFirstGameShowsHowToAimUntilTheFirstShotAndNoLaterGameShowsItAgain) {
    testing_support::TempDir dir;
    GameSession::Options options;
    // Both sessions use this directory, so the second one finds the AIM_TUTORIAL value the first
    // one stored. The first ends with its block, before the second opens.
    options.dataDir = dir.Str();
    {
        GameSession first(options);
        first.Frames(40);
        json d = first.Dump();
        ASSERT_EQ(d["phase"], "READY");
        EXPECT_TRUE(std::find(d["decorations"].begin(), d["decorations"].end(), "aimTutorial") !=
                    d["decorations"].end());
        const engine::Node& finger = *first.Manager().gameDecoration->aimTutorialFinger;
        const float before = finger.LocalPosition().x;
        first.Frames(20);
        EXPECT_NE(finger.LocalPosition().x, before) << "the finger sweeps as a drag would";
        first.Run("shoot 10");
        d = first.Dump();
        EXPECT_TRUE(std::find(d["decorations"].begin(), d["decorations"].end(), "aimTutorial") ==
                    d["decorations"].end());
        EXPECT_EQ(d["prefs"]["AIM_TUTORIAL"], 1);
    }
    GameSession later(options);
    later.Frames(40);
    const json d = later.Dump();
    ASSERT_EQ(d["phase"], "READY");
    // Once the tutorial has been seen, READY shows the plain tap hint instead.
    EXPECT_TRUE(std::find(d["decorations"].begin(), d["decorations"].end(), "tapToPlay") !=
                d["decorations"].end());
    EXPECT_TRUE(std::find(d["decorations"].begin(), d["decorations"].end(), "aimTutorial") ==
                d["decorations"].end());
}
