/*
 * Pins down the game's fixed rules and tables by calling static functions directly: phase and
 * mode, message texts, descent speed, scores and the tall-screen check. Only the screen test needs
 * a runtime, since the screen size is set there. Phase and mode belong to the whole process, so
 * the first test relies on nothing having changed them earlier, and it leaves the mode set to
 * normal.
 */
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/GameType.h"
#include "core/GameUtils.h"
#include "core/Message.h"
#include "persistence/Constant.h"
#include "support/HeadlessRuntime.h"

using namespace GAME;

TEST(GameState, AtProcessStartThePhaseIsStopAndNoModeIsSet) {
    EXPECT_TRUE(GameState::IsStop());
    EXPECT_FALSE(GameType::IsNormal());
    EXPECT_FALSE(GameType::IsChallenge());
    GameType::SetType("normal");  // exact, case-sensitive comparison
    EXPECT_FALSE(GameType::IsNormal());
    GameType::SetNormal();
    EXPECT_TRUE(GameType::IsNormal());
}

TEST(Message, TextTablesHaveTheirEntries) {
    ASSERT_EQ(Message::COMBOS.size(), 7u);
    // Texts are indexed by combo minus 3, so combo 9 uses index 6, the last of the seven.
    EXPECT_EQ(Message::COMBOS[9 - 3], "DYNOMITE COMBO");
    EXPECT_EQ(Message::COMBOS[0], "COMBO");
    EXPECT_EQ(Message::CHATS.size(), 3u);
    EXPECT_EQ(Message::CHATS_2.size(), 3u);
}

TEST(GameUtils, DescentSpeedFollowsHeightColoursAndShots) {
    struct Case {
        int colours, shots;
        float lowest, speed;
    };
    // With three colours and no shots, speed goes in a straight line from -3.75 at height -350 to
    // -37.5 at 500 and stays level beyond both ends. Height 150 is 500 of those 850 units up: 3.75
    // + 33.75 * 500 / 850 = 23.6029, downwards. At the top the speed is 75 times the rate, so 160
    // shots at 0.9 give -67.5.
    const Case cases[] = {
        {3, 0, 150, -23.6029f}, {3, 0, -300, -5.7353f}, {6, 200, 500, -37.5f}, {3, 0, 800, -37.5f},
        {3, 0, -350, -3.75f},   {3, 0, -900, -3.75f},   {4, 11, 500, -33.75f}, {5, 41, 500, -37.5f},
        {3, 160, 500, -67.5f},  {7, 161, 500, -75.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameUtils::GetBallSpeed(c.colours, c.shots, c.lowest), c.speed, 1e-3)
            << c.colours << " colours, " << c.shots << " shots, lowest " << c.lowest;
    }
    // The pairs sit on both sides of each step: 10 shots still belong to the 0.5 band and 11 open
    // the next.
    const std::pair<int, float> rates[] = {{0, 0.5f},  {10, 0.5f},  {11, 0.6f}, {20, 0.6f},
                                           {21, 0.7f}, {40, 0.7f},  {41, 0.8f}, {80, 0.8f},
                                           {81, 0.9f}, {160, 0.9f}, {161, 1.0f}};
    for (const auto& [shots, rate] : rates) {
        EXPECT_FLOAT_EQ(GameUtils::GetRateMoveByNumberColor(3, shots), rate) << shots;
    }
}

TEST(GameUtils, ShotScoreAndMovingBallRate) {
    // Each row holds two arguments and the score, which is 10 times their product with the second
    // counted as at least 1: 5 and 4 give 200, 3 and 0 give 30.
    const int table[][3] = {{3, 0, 30}, {3, 1, 30}, {3, 2, 60}, {5, 4, 200}, {19, 0, 190}};
    for (const auto& row : table) {
        EXPECT_EQ(GameUtils::GetScoreByBallExploseAndFall(row[0], row[1]), row[2]);
    }
    EXPECT_FLOAT_EQ(GameUtils::GetRateBallNewSpeed(3), 1.25f);
    EXPECT_FLOAT_EQ(GameUtils::GetRateBallNewSpeed(4), 1.0f);
}

TEST(GameUtils, OnlyScreensTallerThanTwoToOneAreNewResolution) {
    testing_support::HeadlessRuntime rt;
    rt.Runtime().SetScreenSize(1080, 2400);
    EXPECT_TRUE(GameUtils::IsNewResolution());
    // 2160 / 1080 is exactly 2, and the limit itself does not count as taller.
    rt.Runtime().SetScreenSize(1080, 2160);
    EXPECT_FALSE(GameUtils::IsNewResolution());
    EXPECT_EQ(GameUtils::GetStoreUrl(), Constant::GOOGLE_PLAY_URL())
        << "a desktop rates through the store page too";
}
