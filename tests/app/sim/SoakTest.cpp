// Thousands of shots by the built-in player, restarting after every game over, with the
// invariants of the field, the pools and the scene checked along the way.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "app/Bot.h"
#include "core/GameBall.h"
#include "core/GameBallShoot.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameState.h"
#include "engine/Node.h"
#include "support/GameSession.h"

namespace {

constexpr int SHOTS = 3000;

// Every egg sits on the one staggered lattice: 65 across, 57 between lines, lines offset by half.
void ExpectOnLattice(const GAME::GameBall& field) {
    const auto& balls = field.GetListBallNodeChildren();
    if (balls.empty())
        return;
    const engine::Vec3 origin = balls.front()->LocalPosition();
    for (const engine::Node* ball : balls) {
        const float lines = (ball->LocalPosition().y - origin.y) / 57;
        const float halves = (ball->LocalPosition().x - origin.x) / 32.5f;
        ASSERT_NEAR(lines, std::round(lines), 1e-2) << "y " << ball->LocalPosition().y;
        ASSERT_NEAR(halves, std::round(halves), 1e-2) << "x " << ball->LocalPosition().x;
        ASSERT_EQ((long(std::round(lines)) + long(std::round(halves))) % 2, 0)
            << "(" << ball->LocalPosition().x << ", " << ball->LocalPosition().y << ")";
        ASSERT_GE(ball->LocalPosition().x, -263);
        ASSERT_LE(ball->LocalPosition().x, 263);
    }
}

// Every node of the scene hangs under the scene's root or waits idle in a pool: none leaked.
void ExpectNoLeakedNode(engine::Scene& scene, const GAME::GameNodePool& pool) {
    std::size_t idle = 0;
    for (int kind = 0; kind < int(GAME::GameNodePool::Kind::COUNT); ++kind) {
        idle += pool.Idle(GAME::GameNodePool::Kind(kind));
    }
    // The start-up's roots outlive the scene and are not its own.
    const auto own =
        std::count_if(scene.Roots().begin(), scene.Roots().end(),
                      [](const engine::Node* root) { return !root->SurvivesSceneChanges(); });
    ASSERT_EQ(std::size_t(own), idle + 1) << "roots beyond the canvas and the idle pool nodes";
    for (const engine::Node* root : scene.Roots()) {
        if (root->Name() != "Canvas" && !root->SurvivesSceneChanges()) {
            ASSERT_FALSE(root->ActiveFlag()) << root->Name();
        }
    }
}

}  // namespace

TEST(Soak, ThousandsOfBotShotsKeepTheFieldPoolsAndSceneWhole) {
    testing_support::GameSession game;
    game.Runtime().GetSettings().Set("ADS", "off");  // the games end without revive offers
    game.Frames(40);
    GAME::GameManager& manager = game.Manager();
    GAME::Bot bot(manager);
    int shots = 0, games = 1, frames = 0;
    while (shots < SHOTS) {
        if (bot.TakeShotIfReady()) {
            ++shots;
            if (shots % 100 == 0) {
                ExpectOnLattice(*manager.gameBall);
                ExpectNoLeakedNode(game.Scene(), *manager.gameNodePool);
                if (HasFatalFailure())
                    return;
            }
        }
        if (GAME::GameState::IsGameOver() || GAME::GameState::IsStop()) {
            game.Frames(120);  // let the game-over effects finish, as the player waits
            manager.Reset();
            manager.PreparingGame();
            ++games;
        }
        game.Frames(1);
        ASSERT_LT(++frames, SHOTS * 600) << "the bot stopped shooting";
    }
    ExpectNoLeakedNode(game.Scene(), *manager.gameNodePool);
    RecordProperty("games", games);
    RecordProperty("frames", frames);
}
