#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/GameEffect.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameEffectScore.h"
#include "core/GameInfo.h"
#include "core/GameX.h"
#include "engine/Image.h"

using field_testing::Egg;
using field_testing::Field;
using field_testing::HALF;
using field_testing::Has;
using field_testing::ROW;
using nlohmann::json;

namespace {

engine::Vec3 Pos(const engine::Node& node) {
    return node.LocalPosition();
}

std::size_t Explosions(Field& f) {
    return f.Manager().gameEffect->gameEffectExplose->GetNode().ChildCount();
}
std::size_t Falls(Field& f) {
    return f.Manager().gameEffect->gameEffectFall->GetNode().ChildCount();
}

}  // namespace

TEST(Resolution, TheShotTakesTheNearestFreeSlotAndTiesGoToTheEarlierCandidate) {
    struct Case {
        const char* what;
        engine::Vec3 shot;
        engine::Vec3 slot;
    };
    // Around a lone ball at (0, 0); candidate order: left, right, upper left, upper right,
    // lower left, lower right.
    const Case cases[] = {
        {"left and right tie", {0, 0, 0}, {-65, 0, 0}},
        {"upper left and upper right tie", {0, ROW, 0}, {-HALF, ROW, 0}},
        {"lower left and lower right tie", {0, -ROW, 0}, {-HALF, -ROW, 0}},
        {"lower right is nearer by one", {1, -ROW, 0}, {HALF, -ROW, 0}},
        {"right", {70, 10, 0}, {65, 0, 0}},
        {"upper right", {40, 70, 0}, {HALF, ROW, 0}},
    };
    Field f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.Load({Egg(0, 0, 0)}, 1);
        f.Land(1, "NORMAL", c.shot, 0);
        ASSERT_EQ(f.Count(), 2u);
        EXPECT_EQ(Pos(f.Child(1)), c.slot);
        EXPECT_EQ(f.BallAt(1).GetColor(), 1);
        EXPECT_EQ(f.BallAt(1).GetNumberSpawn(), -1);
    }
}

TEST(Resolution, ASlotIsTakenByABallCloserThanFiveAndTheWallsAtPlusMinus263AreInside) {
    struct Case {
        const char* what;
        std::vector<GAME::BallDataItem> balls;  // the first is touched
        engine::Vec3 shot;
        engine::Vec3 slot;
    };
    const Case cases[] = {
        {"a ball 4 away takes the left slot",
         {Egg(0, 0, 0), Egg(-61, 0, 2)},
         {0, 0, 0},
         {65, 0, 0}},
        {"a ball exactly 5 away leaves it free",
         {Egg(0, 0, 0), Egg(-60, 0, 2)},
         {0, 0, 0},
         {-65, 0, 0}},
        {"x = 263 is inside", {Egg(198, 0, 0)}, {263, 0, 0}, {263, 0, 0}},
        {"x = -263 is inside", {Egg(-198, 0, 0)}, {-263, 0, 0}, {-263, 0, 0}},
        {"x = 263.5 is outside", {Egg(198.5f, 0, 0)}, {263.5f, 0, 0}, {231, ROW, 0}},
        {"at the right wall only the left side is free",
         {Egg(260, 0, 0)},
         {300, 0, 0},
         {260 - HALF, ROW, 0}},
    };
    Field f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.Load(c.balls, 1);
        f.Land(1, "NORMAL", c.shot, 0);
        ASSERT_EQ(f.Count(), c.balls.size() + 1);
        EXPECT_EQ(Pos(f.Child(c.balls.size())), c.slot);
    }
}

TEST(Resolution, AShotWithNoFreeSlotIsLostWithoutSaveOrComboChange) {
    Field f;
    std::vector<GAME::BallDataItem> balls = {Egg(0, 0, 0)};
    for (const engine::Vec3& p :
         {engine::Vec3{-65, 0}, {65, 0}, {-HALF, ROW}, {HALF, ROW}, {-HALF, -ROW}, {HALF, -ROW}})
        balls.push_back(Egg(p.x, p.y, 1, 0));
    f.LoadAndPlay(balls, 1);
    f.Manager().gameInfo->countCombo = 4;
    const std::string saved = f.SavedText();
    f.Dump();  // empties the sound journal
    f.Land(0, "NORMAL", {0, -10, 0}, 0);
    const json d = f.Dump();
    EXPECT_EQ(d["balls"].size(), 7u);
    EXPECT_EQ(f.SavedText(), saved);
    EXPECT_EQ(d["countCombo"], 4);
    EXPECT_EQ(d["sounds"], json::array({"PlayCollision"}));
}

TEST(Resolution, TheFlyingShotResolvesOnTheFirstFieldBallInChildOrderWithinReach) {
    // Both balls come within reach on the same sub-step; the second is nearer. A ball resting on
    // the bottom line keeps the field still while the shot flies (the countdown freezes it).
    Field f;
    f.LoadThenPlace({Egg(-227.5f, -340, 2)}, 1, {Egg(-30, 96, 0), Egg(29, 96, 1)});
    f.game.Run("shoot 0\nframes 12");
    ASSERT_EQ(f.Count(), 4u);
    EXPECT_EQ(Pos(f.Child(3)), (engine::Vec3{-30 + HALF, 96 - ROW, 0}))
        << "the lower right slot of the first ball, not the lower left of the nearer one";
}

TEST(Resolution, BallsAreNeighboursBelowSeventyApart) {
    struct Case {
        float farX;
        bool explodes;
    };
    for (const Case c : {Case{70, false}, Case{69.9f, true}}) {
        SCOPED_TRACE(c.farX);
        Field f;
        // The shot lands at (-65, 0) next to (0, 0); the third ball is farX from (0, 0).
        f.LoadAndPlay({Egg(0, 0, 0), Egg(c.farX, 0, 0)}, 1);
        f.Land(0, "NORMAL", {-65, 0, 0}, 0);
        EXPECT_EQ(f.Count(), c.explodes ? 0u : 3u);
        EXPECT_EQ(f.Dump()["score"], c.explodes ? 30 : 0);
        EXPECT_EQ(f.Dump()["countCombo"], c.explodes ? 1 : 0);
    }
}

TEST(Resolution, TheMoveScoresTenAnExplodedBallTimesTheFallingBallsTimesTheMultiplier) {
    struct Case {
        int exploded;
        int fallen;
        int score;
    };
    const Case cases[] = {{3, 0, 30}, {3, 1, 30}, {3, 2, 60}, {5, 4, 200}};
    for (const bool multiplied : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.exploded) + "/" + std::to_string(c.fallen) +
                         (multiplied ? " x6" : ""));
            // One anchor on the top line; the group hangs from it in one row, the balls that
            // fall hang from the group only, one row lower.
            std::vector<GAME::BallDataItem> balls = {Egg(0, 200, 2, 1)};
            for (int i = 0; i < c.exploded - 1; ++i)
                balls.push_back(Egg(-HALF + 65 * float(i), 200 - ROW, 0));
            for (int i = 0; i < c.fallen; ++i)
                balls.push_back(Egg(65 * float(i), 200 - 2 * ROW, 1));
            Field f;
            f.LoadAndPlay(balls, 2);
            if (multiplied) {
                f.Manager().gameX->AddX(2);
                f.Manager().gameX->AddX(3);
            }
            const float lastX = -HALF + 65 * float(c.exploded - 2);
            f.Dump();
            f.Land(0, "NORMAL", {lastX + 65, 200 - ROW, 0}, std::size_t(c.exploded - 1));
            const json d = f.Dump();
            const int x = multiplied ? 6 : 1;
            EXPECT_EQ(d["score"], c.score * x);
            EXPECT_EQ(d["balls"].size(), 1u) << "only the anchor stays";
            EXPECT_EQ(Explosions(f), std::size_t(c.exploded));
            EXPECT_EQ(Falls(f), std::size_t(c.fallen));
            EXPECT_TRUE(Has(d["sounds"], "PlayExplose"));
            EXPECT_EQ(d["countCombo"], 1);
            EXPECT_EQ(d["popups"], json::array({multiplied ? std::to_string(c.score) + " x 6"
                                                           : std::to_string(c.score)}));
        }
    }
}

TEST(Resolution, TheGroupIsSearchedFromTheLastCandidateAndTypedBallsActInGroupOrder) {
    // Same colour: the landed ball at (0, 0), then in child order SCORE_10 at (-65, 0), X2 at
    // (65, 0), SCORE_20 at (130, 0). The search from the landed ball finds X2 before SCORE_10,
    // so both flat scores are doubled.
    Field f;
    f.LoadAndPlay({Egg(0, 57, 1, 1), Egg(-65, 0, 0, -1, "SCORE_10"), Egg(65, 0, 0, -1, "X2"),
                   Egg(130, 0, 0, -1, "SCORE_20")},
                  2);
    f.Land(0, "NORMAL", {0, 0, 0}, 2);
    const json d = f.Dump();
    EXPECT_EQ(d["score"], 40 + 2 * 100 + 2 * 200);
    EXPECT_EQ(d["multipliers"], json::array({2}));
    EXPECT_EQ(d["popups"], json::array({"40", "100 x 2", "200 x 2"}));
}

TEST(Resolution, AFlatScoreShotCountsAfterTheGroupAndItsPopUpIsRaisedBySixty) {
    Field f;
    f.LoadAndPlay({Egg(0, 100, 1, 1), Egg(-HALF, 43, 0), Egg(HALF, 43, 0)}, 2);
    f.Manager().gameX->AddX(2);
    f.Land(0, "SCORE_20", {0, -14, 0}, 1);  // lands at (0, -14), below both
    EXPECT_EQ(f.Dump()["score"], 30 * 2 + 200 * 2);
    const auto& popups = f.Manager().gameEffect->gameEffectScore->GetNode().Children();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(Pos(*popups[0]), (engine::Vec3{0, -14, 0}));
    EXPECT_EQ(Pos(*popups[1]), (engine::Vec3{0, -14 + 60, 0}));
}

TEST(Resolution, TypedBallsActWhenTheyExplodeAndNotWhenTheyFall) {
    struct Case {
        const char* type;
        int score;
        json multipliers;
        bool up;
    };
    const Case cases[] = {
        {"X2", 30, {2}, false},
        {"X3", 30, {3}, false},
        {"X4", 30, {4}, false},
        {"SCORE_5", 80, json::array(), false},
        {"SCORE_10", 130, json::array(), false},
        {"SCORE_15", 180, json::array(), false},
        {"SCORE_20", 230, json::array(), false},
        {"UP", 30, json::array(), true},
        {"NORMAL", 30, json::array(), false},
        {"x2", 30, json::array(), false},
        {"BOM", 30, json::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Field f;
        // The typed ball is in the exploding group; a ball of the same type hangs below it and
        // falls.
        f.LoadAndPlay({Egg(0, 100, 1, 1), Egg(-HALF, 43, 0, -1, c.type), Egg(HALF, 43, 0),
                       Egg(-65, -14, 2, -1, c.type)},
                      2);
        f.Land(0, "NORMAL", {0, -14, 0}, 2);
        const json d = f.Dump();
        EXPECT_EQ(d["balls"].size(), 1u);
        EXPECT_EQ(d["score"], c.score);
        EXPECT_EQ(d["multipliers"], c.multipliers);
        EXPECT_EQ(d["field"]["up"], c.up);
    }
}

TEST(Resolution, TwoUpBallsInOneExplosionGiveOneLiftFromTheLowestBallAfterIt) {
    Field f;
    // Two UP balls in the group; a chain of colour 2 hangs from the top line down to y = -71.
    f.LoadAndPlay(
        {Egg(0, 100, 1, 1), Egg(-HALF, 43, 0, -1, "UP"), Egg(HALF, 43, 0, -1, "UP"),
         Egg(-65, 100, 2, 1), Egg(-97.5f, 43, 2), Egg(-130, -14, 2), Egg(-162.5f, -71, 2)},
        2);
    f.Land(0, "NORMAL", {0, -14, 0}, 2);
    ASSERT_EQ(f.Count(), 5u);
    EXPECT_TRUE(f.Balls().IsUp());
    EXPECT_FLOAT_EQ(f.Balls().GetTargetUp(), -71 + 130);
    int frames = 0;
    while (f.Balls().IsUp() && frames < 100) {
        f.game.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GT(f.Lowest(), -71 + 130);
    EXPECT_LE(f.Lowest(), -71 + 130 + 10.01f) << "600 units/s: at most a tick past the target";
}

TEST(Resolution, ABombNextToTheTopLineTakesItEveryOtherBallFallsAndNothingIsLifted) {
    Field f;
    std::vector<GAME::BallDataItem> balls = {Egg(-65, 200, 0, 2), Egg(0, 200, 1, 2),
                                             Egg(65, 200, 2, 2)};
    for (int i = 0; i < 6; ++i)
        balls.push_back(Egg(-162.5f + 65 * float(i), 143, i % 3, 1));
    for (int i = 0; i < 5; ++i)
        balls.push_back(Egg(-130 + 65 * float(i), 86, i % 3, 0));
    f.LoadAndPlay(balls, 3);
    f.Dump();
    f.Land(0, "BOM", {-HALF, 257, 0}, 1);  // lands at (-32.5, 257), above the top line
    const json d = f.Dump();
    // Within 140 of the bomb: the three top balls, three of the next line and the bomb itself.
    EXPECT_EQ(Explosions(f), 7u);
    EXPECT_EQ(Falls(f), 8u);
    EXPECT_EQ(d["score"], 10 * 7 * 8);
    EXPECT_TRUE(d["balls"].empty());
    EXPECT_EQ(d["countCombo"], 1);
    EXPECT_TRUE(Has(d["sounds"], "PlayExplose"));

    // Nothing is left to lift: new lines come in at the top and sink as usual.
    EXPECT_EQ(d["field"]["up"], false);
    f.game.Frames(1);
    ASSERT_EQ(f.Count(), 9u) << "spawn number 3";
    EXPECT_FLOAT_EQ(f.Lowest(), 457);
    f.game.Frames(60);
    EXPECT_LT(f.Lowest(), 457);
    EXPECT_GT(f.Lowest(), 400);
}

TEST(Resolution, ABombAlwaysLiftsTheFieldBy130AndStopsTheCountdown) {
    // A chain hangs from the top line's left ball down to the bottom line; the bomb goes off at
    // the top line's right ball, so the field still rests on the bottom line after the blast.
    std::vector<GAME::BallDataItem> balls = {Egg(-195, 200, 0, 1), Egg(65, 200, 1, 1)};
    for (int i = 1; i <= 10; ++i)
        balls.push_back(Egg(i % 2 ? -227.5f : -195, 200 - ROW * float(i), i % 3));
    Field f;
    f.LoadAndPlay(balls, 2);
    f.game.Frames(6);
    GAME::Ball& bottom = f.BallAt(11);
    ASSERT_LT(bottom.ballSprite->GetNode().GroupAlpha(), 1) << "it twinkles";
    ASSERT_GT(f.Balls().GetTimeGameOver(), 0);
    f.Land(2, "BOM", {65 + HALF, 257, 0}, 1);
    EXPECT_EQ(f.Count(), 11u) << "the right top ball and the bomb go, the chain holds on";
    EXPECT_EQ(f.Dump()["score"], 20);
    EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 0);
    EXPECT_FLOAT_EQ(bottom.ballSprite->GetNode().GroupAlpha(), 1);
    EXPECT_TRUE(f.Balls().IsUp());
    EXPECT_FLOAT_EQ(f.Balls().GetTargetUp(), -370 + 130);
}

TEST(Resolution, ALandingBelowTheBottomLineStartsTheCountdownSilentlyAndAHigherOneKeepsIt) {
    Field f;
    // A column from the top line down to -313; the shot lands under it at -370.
    std::vector<GAME::BallDataItem> balls = {Egg(0, 200, 0, 1)};
    for (int i = 1; i <= 9; ++i)
        balls.push_back(Egg(i % 2 ? -HALF : 0, 200 - ROW * float(i), i % 3));
    balls.push_back(Egg(200, 200, 1, 1));
    f.LoadAndPlay(balls, 2);
    f.Dump();
    ASSERT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 0);
    f.Land(2, "NORMAL", {-HALF, -370, 0}, 9);  // under (-32.5, -313)
    ASSERT_EQ(f.Count(), 12u);
    EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 4);
    EXPECT_FALSE(Has(f.Dump()["sounds"], "PlayAlertGameOver"));
    f.game.Frames(6);
    EXPECT_LT(f.BallAt(11).ballSprite->GetNode().GroupAlpha(), 1) << "the landed ball twinkles";
    EXPECT_FLOAT_EQ(f.BallAt(9).ballSprite->GetNode().GroupAlpha(), 1) << "the others do not";
    const float left = f.Balls().GetTimeGameOver();

    f.Land(2, "NORMAL", {265 - HALF, 200, 0}, 10);  // beside (200, 200), nothing explodes
    EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), left);
    EXPECT_EQ(f.Dump()["countCombo"], 0);
}

TEST(Resolution, AnExplosionThatClearsTheBottomLineEndsTheCountdownAndEveryTwinkle) {
    Field f;
    // Two balls of colour 1 rest on the bottom line, hanging from a column; the shot completes
    // them into a group of three.
    std::vector<GAME::BallDataItem> balls = {Egg(0, 200, 0, 1)};
    for (int i = 1; i <= 9; ++i)
        balls.push_back(Egg(i % 2 ? -HALF : 0, 200 - ROW * float(i), i % 2 ? 2 : 0));
    balls.push_back(Egg(-65, -370, 1));
    balls.push_back(Egg(0, -370, 1));
    f.LoadAndPlay(balls, 2);
    f.game.Frames(6);
    ASSERT_LT(f.BallAt(10).ballSprite->GetNode().GroupAlpha(), 1);
    f.Land(1, "NORMAL", {65, -370, 0}, 11);
    EXPECT_EQ(f.Count(), 10u);
    EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 0);
    for (std::size_t i = 0; i < f.Count(); ++i)
        EXPECT_FLOAT_EQ(f.BallAt(i).ballSprite->GetNode().GroupAlpha(), 1);
    f.game.Frames(30);
    EXPECT_FLOAT_EQ(f.BallAt(9).ballSprite->GetNode().GroupAlpha(), 1) << "no twinkle resumes";
}

TEST(Resolution, EveryLandingIsSavedWhetherOrNotItExplodes) {
    Field f;
    f.LoadAndPlay({Egg(0, 100, 0, 1), Egg(65, 100, 0, 1), Egg(-200, 100, 2, 1)}, 2);
    f.Land(1, "NORMAL", {-200, 43, 0}, 2);  // nothing explodes
    auto saved = GAME::SaveData::GetGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ballData.balls.size(), 4u);
    EXPECT_EQ(saved->ballData.balls[0].numberSpawn, -1) << "the landed ball, last child first";
    f.Land(0, "NORMAL", {130, 100, 0}, 1);  // completes three of colour 0
    saved = GAME::SaveData::GetGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ballData.balls.size(), 2u);
    EXPECT_EQ(saved->infoData.score, 30);
}
