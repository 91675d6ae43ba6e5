// The field's geometry on its own, with no scene: the answers the rules and the built-in player
// both rely on.
#include <gtest/gtest.h>

#include <vector>

#include "core/FieldGeometry.h"

using GAME::FieldEgg;
using GAME::FieldGeometry;

namespace {

constexpr float SIDE = 65, HALF = 32.5f, LINE = 57;

}  // namespace

TEST(FieldGeometry, TheNearestFreeSlotSkipsTakenSlotsAndTheWallsAndTiesGoToTheEarlierOne) {
    const std::vector<FieldEgg> eggs = {{{0, 0}, 0, 1}, {{SIDE, 0}, 0, 1}};
    engine::Vec3 slot;
    // Straight below the egg: the two lower slots are as near, the left one comes first.
    ASSERT_TRUE(FieldGeometry::NearestFreeSlot(eggs, {0, 0}, {0, -40}, slot));
    EXPECT_EQ(slot, (engine::Vec3{-HALF, -LINE}));
    // From the right the right neighbour is taken: the shot settles below it instead.
    ASSERT_TRUE(FieldGeometry::NearestFreeSlot(eggs, {0, 0}, {60, -5}, slot));
    EXPECT_EQ(slot, (engine::Vec3{HALF, -LINE}));
    // At the wall only the slots inside it count.
    ASSERT_TRUE(FieldGeometry::NearestFreeSlot({}, {260, 0}, {300, 0}, slot));
    EXPECT_LE(slot.x, 263);
    // Surrounded on every side: nowhere to go.
    std::vector<FieldEgg> ring = {{{0, 0}, 0, 1}};
    for (const engine::Vec3& around : FieldGeometry::SlotsAround({0, 0}))
        ring.push_back({around, 1, 1});
    EXPECT_FALSE(FieldGeometry::NearestFreeSlot(ring, {0, 0}, {0, -40}, slot));
}

TEST(FieldGeometry, AGroupFloodsOverSameColourNeighboursOnly) {
    // A red chain of three, a blue egg touching it, and a red egg two slots away.
    const std::vector<FieldEgg> eggs = {{{0, 0}, 0, 1},
                                        {{SIDE, 0}, 0, 1},
                                        {{HALF, -LINE}, 0, -1},
                                        {{-SIDE, 0}, 1, 1},
                                        {{3 * SIDE, 0}, 0, 1}};
    FieldGeometry geometry;
    EXPECT_EQ(geometry.Group(eggs, 2), (FieldGeometry::IndexList{2, 1, 0}));
    EXPECT_EQ(geometry.Group(eggs, 3), (FieldGeometry::IndexList{3}));
    EXPECT_EQ(geometry.Group(eggs, 4), (FieldGeometry::IndexList{4}));
}

TEST(FieldGeometry, ABombTakesEveryEggWithinItsReachWhateverItsColour) {
    const std::vector<FieldEgg> eggs = {
        {{0, 0}, 0, 1}, {{139, 0}, 1, 1}, {{140, 0}, 2, 1}, {{0, -2 * LINE}, 3, 1}};
    FieldGeometry geometry;
    EXPECT_EQ(geometry.BombGroup(eggs, {0, 0}), (FieldGeometry::IndexList{0, 1, 3}));
}

TEST(FieldGeometry, WhatNoChainHoldsToTheTopLineFallsInChildOrder) {
    // Top line (spawn 5) at y 0; a column hangs below the first egg; a lone egg floats lower.
    const std::vector<FieldEgg> eggs = {{{0, 0}, 0, 5},
                                        {{HALF, -LINE}, 1, 4},
                                        {{0, -2 * LINE}, 2, -1},
                                        {{200, -4 * LINE}, 0, 3},
                                        {{SIDE, 0}, 1, 5}};
    FieldGeometry geometry;
    EXPECT_EQ(geometry.Falls(eggs, {}, 5), (FieldGeometry::IndexList{3}));
    // With the link of the column gone, what hung from it falls too.
    const std::vector<char> removed = {0, 1, 0, 0, 0};
    EXPECT_EQ(geometry.Falls(eggs, removed, 5), (FieldGeometry::IndexList{2, 3}));
    // Once the top line moves on, only eggs of the new top line hold.
    EXPECT_EQ(geometry.Falls(eggs, {}, 6), (FieldGeometry::IndexList{0, 1, 2, 3, 4}));
}

TEST(FieldGeometry, AFlightTurnsBackAtTheSideLimitsAndContactIsWithinReach) {
    engine::Vec3 p{250, 0};
    float addX = 20;
    FieldGeometry::MoveAndBounce(p, 10, 5, addX);
    EXPECT_EQ(p, (engine::Vec3{260, 5}));
    EXPECT_EQ(addX, 20);
    FieldGeometry::MoveAndBounce(p, 10, 5, addX);
    EXPECT_EQ(addX, -20) << "past the wall the horizontal speed turns";
    EXPECT_TRUE(FieldGeometry::Touches({0, 0}, {30, 40}));
    EXPECT_FALSE(FieldGeometry::Touches({0, 0}, {30, 40.1f}));
    EXPECT_FLOAT_EQ(FieldGeometry::SubStepMove(13, FieldGeometry::SubStepTime(1.0f / 60)), 2.6f);
}
