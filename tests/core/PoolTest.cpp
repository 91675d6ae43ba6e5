/*
 * Tests the queues of reusable scene nodes: their starting sizes, how they grow when empty, the
 * state of a node on its way out and back, and their first-in, first-out order. The fixture takes
 * the pool from a real session after a reset and adds a parent node of its own. Made counts the
 * nodes a kind has created and Idle those waiting in its queue, so the two are equal when none is
 * in use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"
#include "support/GameSession.h"

using testing_support::GameSession;
using Kind = GAME::GameNodePool::Kind;

namespace {

// The real scene's pools after a reset, with every field ball back in its queue.
struct Pools : ::testing::Test {
    GameSession game;
    GAME::GameNodePool* pool = nullptr;
    engine::Node* parent = nullptr;

    void SetUp() override {
        game.Frames(1);
        game.Manager().Reset();
        pool = game.Manager().gameNodePool;
        parent = game.Scene().CreateNode("User");
    }
    // Stops at an empty queue, so it hands out existing nodes and does not cause new ones to be
    // made.
    std::vector<engine::Node*> TakeAll(Kind kind) {
        std::vector<engine::Node*> taken;
        while (pool->Idle(kind) > 0)
            taken.push_back(pool->GetPool(kind, parent));
        return taken;
    }
};

}  // namespace

TEST_F(Pools, EveryKindStartsWithItsCount) {
    const std::pair<Kind, std::size_t> counts[] = {
        {Kind::BallShoot, 5},  {Kind::BallBonusFall, 5}, {Kind::BallFall, 50}, {Kind::Score, 5},
        {Kind::PlayerChat, 5}, {Kind::BallExplose, 50},  {Kind::BallNew, 10},  {Kind::BallX, 5}};
    for (const auto& [kind, count] : counts) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(pool->Made(kind), count);
        EXPECT_EQ(pool->Idle(kind), count);
    }
    // Field balls have no fixed count here; equality shows that the reset brought every one back.
    EXPECT_EQ(pool->Idle(Kind::Ball), pool->Made(Kind::Ball));
}

TEST_F(Pools, ADryQueueMakesANewNodeThatJoinsTheQueueWhenGivenBack) {
    std::vector<engine::Node*> taken = TakeAll(Kind::Ball);
    const std::size_t made = pool->Made(Kind::Ball);
    ASSERT_GE(taken.size(), 30u);
    taken.push_back(pool->GetBall(parent));
    EXPECT_EQ(pool->Made(Kind::Ball), made + 1);
    EXPECT_NE(taken.back(), nullptr);
    for (engine::Node* node : taken)
        pool->PutBall(node);
    EXPECT_EQ(pool->Idle(Kind::Ball), made + 1);
}

TEST_F(Pools, ATakenNodeIsVisibleLastUnderItsParentAtTheOriginWithScaleOne) {
    engine::Node* first = pool->GetScore(parent);
    // Position and scale are spoiled first, so the later checks prove that they are set again when
    // the node is taken.
    first->SetLocalPosition({12, -40, 3});
    first->SetLocalScale(2.5f);
    pool->PutScore(first);
    EXPECT_FALSE(first->ActiveFlag());
    EXPECT_EQ(first->Parent(), nullptr);

    TakeAll(Kind::Score);  // the queue is oldest first: the node comes out last
    EXPECT_EQ(parent->LastChild(), first);
    EXPECT_TRUE(first->ActiveFlag());
    EXPECT_EQ(first->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(first->LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Pools, GivenBackNodesComeOutInTheOrderTheyWentIn) {
    std::vector<engine::Node*> taken = TakeAll(Kind::PlayerChat);
    ASSERT_EQ(taken.size(), 5u);
    // This order is neither the one in which the nodes were taken nor its reverse, so a stack or a
    // sorted pool would fail.
    const std::vector<engine::Node*> order = {taken[3], taken[0], taken[4], taken[1], taken[2]};
    for (engine::Node* node : order)
        pool->PutPlayerChat(node);
    for (engine::Node* expected : order)
        EXPECT_EQ(pool->GetPlayerChat(parent), expected);

    // Past the ring's first size the order still holds.
    std::vector<engine::Node*> many;
    // The five starting nodes are all out by now, so these 40 are new, and giving them back makes
    // the queue grow well past its first five.
    for (int i = 0; i < 40; ++i)
        many.push_back(pool->GetPlayerChat(parent));
    for (engine::Node* node : many)
        pool->PutPlayerChat(node);
    for (engine::Node* expected : many)
        EXPECT_EQ(pool->GetPlayerChat(parent), expected);
}
