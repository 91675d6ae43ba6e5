/*
 * Checks the launcher and its shots: when a shot is accepted, how it flies, bounces and lands, and
 * how the waiting balls move up. Many tests build a saved game, load it with Resume, fire through
 * the script command and read the outcome from Dump or from the nodes. A shot moves in five
 * sub-steps per frame and keeps flying while the game is paused, which ShootAndPause uses to test
 * collisions against a field that stands still. Dump also empties the list of sounds, so a dump
 * before the shot keeps earlier sounds out of the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/BallShoot.h"
#include "core/GameBall.h"
#include "core/GameBallShoot.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "support/GameSession.h"

using field_testing::Has;
using nlohmann::json;
using testing_support::GameSession;

namespace {

// A saved game of three colours with the given field, shooter balls and moving-ball cycle.
GAME::GameSaveData Saved(std::vector<GAME::BallDataItem> balls, GAME::BallShootData shooter,
                         GAME::BallNewData ballNew = GAME::BallNewData(0, 100),
                         int numberBallColor = 3) {
    // Score, counts and earned bonuses are left at their defaults; a test that needs them changes
    // the returned object before it calls Resume.
    GAME::GameSaveData saved;
    saved.ballData.balls = std::move(balls);
    saved.ballData.numberSpawn = 7;
    saved.ballShootData = std::move(shooter);
    saved.ballNewData = ballNew;
    saved.numberBallColor = numberBallColor;
    return saved;
}

// Opens the game screen on a saved game: it waits in READY for the first shot.
void Resume(GameSession& game, const GAME::GameSaveData& saved) {
    // The first frame brings the screen up. The save is replaced after it and InitData comes last,
    // because InitData is what reads the save into the running game.
    game.Frames(1);
    GAME::SaveData::SetGameData(saved);
    game.Manager().InitData();
}

// Fires at the angle and pauses at once, so that the field stands still while the shot flies.
void ShootAndPause(GameSession& game, int angle) {
    game.Run("shoot " + std::to_string(angle));
    game.Manager().PauseGame();
}

// Looks the ball up anew at each call. A shot moves another node into the launcher, so a reference
// kept from before a shot no longer means the current ball.
GAME::BallShoot& Current(GameSession& game) {
    return *game.Manager().gameBallShoot->GetBallShootNode()->FindComponent<GAME::BallShoot>();
}

}  // namespace

// The interval is 0.25 s. Fourteen frames make 0.233 s and the second shot is refused; fifteen
// make exactly 0.25 s and it is accepted. The clock cases move the device time, which must not
// count in either direction.
TEST(Shooter, TheFireRateLimitCountsOnTheRunningClockAndAcceptsTheExactInterval) {
    struct Case {
        const char* gap;
        int shots;
    };
    const Case cases[] = {
        {"frames 1 0.24", 1},
        {"frames 14", 1},
        {"frames 1 0.25", 2},                             // exactly the interval
        {"frames 15", 2},                                 // fifteen frames of 1/60 s
        {"clock \"2020-01-01 00:00:00\"\nframes 15", 2},  // a device clock set back blocks nothing
        {"clock +3600", 1},  // nor does one set forward let a shot through early
    };
    for (const Case& c : cases) {
        // A new session for each case, so that neither the shot count nor a changed clock carries
        // over.
        GameSession game;
        game.Run(std::string("frames 40\nshoot 0\n") + c.gap + "\nshoot 10");
        EXPECT_EQ(game.Dump()["countShoot"], c.shots) << c.gap;
    }
}

// After the single frame in Resume the running clock stands at 1/60 s, far below 0.25 s, so a
// limiter that measured from zero would refuse the first shot.
TEST(Shooter, TheFirstShotAfterAResetIsAlwaysAccepted) {
    // A game resumed on the screen's first frame can be shot at once, although the running clock
    // has not reached the interval yet.
    GameSession game;
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 450}}, {"NORMAL", 1, "NORMAL", 2}));
    game.Run("shoot 0");
    EXPECT_EQ(game.Dump()["countShoot"], 1);
    // No frame runs between the two shots, so the second passes only because InitData resets the
    // limiter. The count reaches 2 because the first shot is part of the save.
    game.Manager().InitData();  // resumes the game saved by that shot
    ASSERT_EQ(game.Dump()["phase"], "READY");
    game.Run("shoot 0");
    EXPECT_EQ(game.Dump()["countShoot"], 2);
}

// The angle is measured from straight up, positive to the right. With a speed of 65 a frame, addX
// is 65 times the sine and addY 65 times the cosine: -30 degrees gives -32.5 and 56.29.
TEST(Shooter, TheShotFliesAtTheAngleWithTheConfiguredSpeed) {
    struct Case {
        int angle;
        float addX, addY;
    };
    for (const Case c :
         {Case{0, 0, 65}, Case{85, 64.7527f, 5.6651f}, Case{-30, -32.5f, 56.2917f}}) {
        GameSession game;
        game.Run("frames 40\nshoot " + std::to_string(c.angle));
        // No frame has run since the shot, so the position read here is still the starting point.
        const json shots = game.Dump()["projectiles"];
        ASSERT_EQ(shots.size(), 1u) << c.angle;
        EXPECT_NEAR(shots[0]["addX"].get<float>(), c.addX, 1e-3) << c.angle;
        EXPECT_NEAR(shots[0]["addY"].get<float>(), c.addY, 1e-3) << c.angle;
        EXPECT_FLOAT_EQ(shots[0]["x"].get<float>(), 0) << "it leaves from the launcher";
        EXPECT_FLOAT_EQ(shots[0]["y"].get<float>(), -470);
    }
}

TEST(Shooter, TheFirstShotInReadyStartsTheGameWithTheNextBallAlreadyInTheLauncher) {
    GameSession game;
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 450}}, {"X2", 1, "SCORE_10", 2}));
    // The dump empties the sound list, so the PlayShoot found below belongs to this shot.
    game.Run("dump\nshoot 0");
    const json d = game.Dump();
    EXPECT_EQ(d["phase"], "PLAY");
    EXPECT_EQ(d["countShoot"], 1);
    EXPECT_EQ(d["projectiles"][0]["type"], "X2");
    // The former next ball is already the current one in the same call, before any slide has been
    // animated.
    EXPECT_EQ(d["shooter"]["current"], (json{{"color", 2}, {"type", "SCORE_10"}}));
    EXPECT_TRUE(Has(d["sounds"], "PlayShoot"));
    // The save made by the start already holds the shot's outcome for the shooter.
    const auto saved = GAME::SaveData::GetGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ballShootData.ballShoot.type, "SCORE_10");
    EXPECT_EQ(saved->ballShootData.ballShoot.color, 2);
    EXPECT_EQ(saved->infoData.countShoot, 1);
}

// The node from the next slot becomes the launcher node itself. It starts at its old place (-200,
// 45) and slides to the origin in 0.1 s, so three frames put it halfway, at (-100, 22.5).
TEST(Shooter, TheNextBallSlidesIntoTheLauncherAndAFreshOneTakesTheNextSlot) {
    GameSession game;
    game.Run("frames 40\nshoot 0");
    GAME::GameBallShoot& shooter = *game.Manager().gameBallShoot;
    engine::Node* current = shooter.GetBallShootNode();
    EXPECT_FALSE(current->FindComponent<GAME::BallShoot>()->IsHighLight());
    EXPECT_EQ(current->LocalPosition(), (engine::Vec3{-200, 45, 0}));
    EXPECT_FLOAT_EQ(current->LocalScale().x, 1.1f) << "it keeps the scale of the first next ball";
    engine::Node* next = shooter.GetBallNextNode();
    EXPECT_TRUE(next->FindComponent<GAME::BallShoot>()->IsHighLight());
    EXPECT_FLOAT_EQ(next->LocalScale().x, 1);

    game.Frames(3);  // 0.05 s of the 0.1 s slide
    EXPECT_NEAR(current->LocalPosition().x, -100, 0.01);
    EXPECT_NEAR(current->LocalPosition().y, 22.5, 0.01);
    // Seven frames in total, one more than the slide takes, so that the end position is exact.
    game.Frames(4);
    EXPECT_EQ(current->LocalPosition(), (engine::Vec3{0, 0, 0}));
}

// The bonus list works as a stack: each shot draws the type of the new next ball from its end, and
// once the list is empty the type is NORMAL again.
TEST(Shooter, BonusTypesAreHandedOutLastEarnedFirst) {
    GameSession game;
    GAME::GameSaveData saved = Saved({{"NORMAL", 0, 6, 0, 450}}, {"NORMAL", 1, "NORMAL", 2});
    saved.ballData.listBonus = {"X2", "UP"};
    Resume(game, saved);
    std::vector<std::string> drawn;
    for (int shot = 0; shot < 3; ++shot) {
        // Sixteen frames exceed the 0.25 s between shots, so each pass of the loop really fires.
        game.Run("shoot 0\nframes 16");
        drawn.push_back(game.Dump()["shooter"]["next"]["type"]);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"UP", "X2", "NORMAL"}));
    EXPECT_TRUE(game.Manager().gameBall->GetListBonus().empty());
}

// At 85 degrees a sub-step moves about 12.95 sideways. Twenty of them reach 259.0 and the next
// 271.96, past the side at 263. The direction flips there without clamping the position, and the
// four remaining steps lead back to 21 - 4 = 17 steps from the middle.
TEST(Shooter, AShotBouncesOnTheSubStepThatCrossesTheSideAndIsNotPushedBack) {
    GameSession game;
    game.Frames(40);
    ShootAndPause(game, 85);
    const float step = game.Dump()["projectiles"][0]["addX"].get<float>() / 5;  // per sub-step
    game.Frames(4);
    json shot = game.Dump()["projectiles"][0];
    EXPECT_NEAR(shot["x"].get<float>(), 20 * step, 0.01);
    EXPECT_GT(shot["addX"].get<float>(), 0);
    game.Frames(1);  // sub-step 21 crosses x = 263, the four after it come back
    shot = game.Dump()["projectiles"][0];
    EXPECT_NEAR(shot["x"].get<float>(), 17 * step, 0.01);
    EXPECT_NEAR(shot["addX"].get<float>(), -5 * step, 1e-4);
}

// Both balls are 40 to the side of the shot's path, so distance cannot decide and the order in the
// field does. The landing slot lies 32.5 sideways and 57 below the ball touched: from -40 that is
// x = -7.5, from 40 it is 7.5.
TEST(Shooter, AShotTouchingTwoFieldBallsAttachesToTheFirstInChildOrder) {
    // The straight shot comes within reach of both balls on the same sub-step; it lands in the
    // nearest free slot around the ball it touched.
    struct Case {
        float firstX, secondX, landedX;
    };
    for (const Case c : {Case{-40, 40, -7.5f}, Case{40, -40, 7.5f}}) {
        GameSession game;
        Resume(game, Saved({}, {"NORMAL", 2, "NORMAL", 2}));
        field_testing::PlaceOffLattice(game.Manager(), {"NORMAL", 0, 6, c.firstX, 0});
        field_testing::PlaceOffLattice(game.Manager(), {"NORMAL", 1, 6, c.secondX, 0});
        // Confirms the child order that the case relies on before anything is fired.
        ASSERT_EQ(game.Dump()["balls"][0]["x"], c.firstX);
        ShootAndPause(game, 0);
        game.Frames(10);
        const json d = game.Dump();
        EXPECT_TRUE(d["projectiles"].empty());
        ASSERT_EQ(d["balls"].size(), 3u) << c.firstX;
        // A landed ball is appended to the field, so it comes after the two placed ones; its
        // numberSpawn of -1 sets it apart from them.
        const json& landed = d["balls"][2];
        EXPECT_EQ(landed["numberSpawn"], -1);
        EXPECT_EQ(landed["color"], 2);
        EXPECT_FLOAT_EQ(landed["x"].get<float>(), c.landedX) << c.firstX;
        EXPECT_FLOAT_EQ(landed["y"].get<float>(), -57);
    }
}

// The shot climbs 13 a sub-step from -470, and -470 + 33 * 13 = -41. One sub-step earlier it is at
// -54, which is 64 from the egg and 54 from the field ball.
TEST(Shooter, TheMovingEggIsHitBeforeAFieldBallReachedOnTheSameSubStep) {
    // Sub-step 33 brings the shot to y = -41: 51 px from the egg at (0, 10) and 41 units from the
    // field ball at (0, 0); the sub-step before it was out of reach of both.
    GameSession game;
    GAME::BallNewData ballNew(0, 0);  // the egg stands still
    ballNew.ballNew = GAME::BallNewItem(0, 10, 4);
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 0}}, {"NORMAL", 1, "NORMAL", 2}, ballNew, 4));
    game.Run("dump");
    ShootAndPause(game, 0);
    // Ten frames are 50 sub-steps, well beyond the 33 needed for the hit.
    game.Frames(10);
    const json d = game.Dump();
    EXPECT_TRUE(d["ballNew"].is_null());
    EXPECT_TRUE(d["projectiles"].empty());
    ASSERT_EQ(d["balls"].size(), 1u) << "the field ball is untouched and nothing landed";
    EXPECT_EQ(d["score"], 250);
    EXPECT_EQ(d["numberBallColor"], 4);
    EXPECT_TRUE(Has(d["sounds"], "PlayExplose"));
    EXPECT_TRUE(Has(d["sounds"], "PlayEggNewExplose"));
    EXPECT_FALSE(Has(d["sounds"], "PlayCollision"));
}

// The only field ball sits far to the left at x = -260, out of reach of a straight shot. Leaving
// over the top does not count as a miss: the combo of 4 and the score of 900 stay as they were.
TEST(Shooter, AShotThatMissesEverythingIsRecycledAboveTheTopWithTheComboKept) {
    GameSession game;
    GAME::GameSaveData saved = Saved({{"NORMAL", 0, 6, -260, 450}}, {"NORMAL", 1, "NORMAL", 2});
    saved.infoData = GAME::InfoData(900, 3, 4);
    Resume(game, saved);
    GAME::GameNodePool& pool = *game.Manager().gameNodePool;
    // Read before the shot takes a node, so that an equal count at the end proves its return.
    const std::size_t idle = pool.Idle(GAME::GameNodePool::Kind::BallShoot);
    game.Run("dump");
    ShootAndPause(game, 0);
    // From -470, 38 frames of 65 end at exactly 2000, and the shot is still there; three more
    // frames take it past the limit.
    game.Frames(38);  // y = 2000: not above the limit yet
    EXPECT_EQ(game.Dump()["projectiles"].size(), 1u);
    game.Frames(3);
    const json d = game.Dump();
    EXPECT_TRUE(d["projectiles"].empty());
    EXPECT_EQ(d["countCombo"], 4);
    EXPECT_EQ(d["score"], 900);
    EXPECT_EQ(d["balls"].size(), 1u);
    EXPECT_FALSE(Has(d["sounds"], "PlayCollision"));
    EXPECT_EQ(pool.Idle(GAME::GameNodePool::Kind::BallShoot), idle) << "back in the pool";
}

// The change comes 0.05 s after the gift, which is three frames; after two the ball is still X2.
// The bomb keeps the colour of the ball it replaces.
TEST(Shooter, TheComboGiftTurnsTheLauncherBallIntoABomb) {
    GameSession game;
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 450}}, {"X2", 1, "NORMAL", 2}));
    game.Manager().InitGiftCombo();
    game.Frames(2);
    EXPECT_EQ(game.Dump()["shooter"]["current"]["type"], "X2");
    game.Frames(1);  // 0.05 s
    const json d = game.Dump();
    EXPECT_EQ(d["shooter"]["current"], (json{{"color", 1}, {"type", "BOM"}}));
    EXPECT_TRUE(Has(d["decorations"], "flash"));
}

// The delay runs across the shot: one frame before it and two after make the three frames. The
// bomb goes to the ball that is in the launcher at that moment, while the one in flight keeps its
// type.
TEST(Shooter, ABallFiredWithinTheBombDelayLeavesTheBombToTheBallAfterIt) {
    GameSession game;
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 450}}, {"X2", 1, "SCORE_5", 2}));
    game.Manager().InitGiftCombo();
    game.Run("frames 1\nshoot 0\nframes 2");
    const json d = game.Dump();
    EXPECT_EQ(d["projectiles"][0]["type"], "X2");
    EXPECT_EQ(d["shooter"]["current"], (json{{"color", 2}, {"type", "BOM"}}));
}

// Type names are matched with their exact case: "x2" is shown as a plain egg without an icon. A
// bomb hides the egg and shows the icon and the bomb node.
TEST(Shooter, ABallShowsItsTypeBombsShowOnlyTheirArt) {
    GameSession game;
    // Six colours are needed because the balls use colours 4 and 5, which also serve as indexes
    // into the sprite lists checked below.
    Resume(game, Saved({{"NORMAL", 0, 6, 0, 450}}, {"NORMAL", 4, "X3", 5}, {}, 6));
    GAME::BallShoot& ball = Current(game);
    auto visible = [](const engine::Node* node) { return node->ActiveFlag(); };
    struct Case {
        const char* type;
        bool egg, icon, bomb;
    };
    for (const Case c : {Case{"X2", true, true, false}, Case{"UP", true, true, false},
                         Case{"NORMAL", true, false, false}, Case{"x2", true, false, false},
                         Case{"BOM", false, true, true}}) {
        ball.SetType(c.type);
        EXPECT_EQ(visible(&ball.ballSprite->GetNode()), c.egg) << c.type;
        EXPECT_FALSE(visible(&ball.ballHighScoreSprite->GetNode())) << c.type;
        EXPECT_EQ(visible(&ball.typeSprite->GetNode()), c.icon) << c.type;
        EXPECT_EQ(visible(ball.bomNode), c.bomb) << c.type;
    }
    // Going back from BOM to X2 has to bring the right egg sprite back too, with the colour
    // untouched by the type changes.
    ball.SetType("X2");
    EXPECT_EQ(ball.typeSprite->Sprite(), ball.icons.x2SpriteFrame);
    EXPECT_EQ(ball.ballSprite->Sprite(), ball.ballSpriteFrames[4]);

    const GAME::BallShoot& next =
        *game.Manager().gameBallShoot->GetBallNextNode()->FindComponent<GAME::BallShoot>();
    EXPECT_TRUE(visible(&next.ballHighScoreSprite->GetNode())) << "the next ball is highlighted";
    EXPECT_FALSE(visible(&next.ballSprite->GetNode()));
    EXPECT_EQ(next.ballHighScoreSprite->Sprite(), next.ballHighLightSpriteFrames[5]);
    // The save data is read from the balls as they are now: the launcher ball was loaded as NORMAL
    // and is reported as X2.
    const GAME::BallShootData data = game.Manager().gameBallShoot->GetSaveData();
    EXPECT_EQ(data.ballShoot.type, "X2");
    EXPECT_EQ(data.ballShoot.color, 4);
    EXPECT_EQ(data.ballNext.type, "X3");
    EXPECT_EQ(data.ballNext.color, 5);
}
