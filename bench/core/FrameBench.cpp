// One frame of the game screen in a heavy state, and one shot resolution on a full field.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/core/BenchGame.h"
#include "core/BallShoot.h"
#include "core/GameBall.h"
#include "core/GameBallShoot.h"
#include "core/GameEffect.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameEffectScore.h"
#include "core/GameNodePool.h"
#include "core/GameX.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"

namespace {

constexpr double FRAME_BUDGET_US = 1e6 / 60;

// A saved field of eggs on the lattice: `lines` lines downward from y = top, with the colour of
// each egg given by paint(line, index).
template <class Paint>
GAME::GameSaveData Field(int lines, float top, int topSpawn, Paint paint) {
    GAME::BallData field;
    for (int line = 0; line < lines; ++line) {
        const int spawn = topSpawn - line;
        const int n = spawn % 2 == 0 ? 8 : 9;
        for (int i = 0; i < n; ++i) {
            const int color = paint(line, i);
            if (color < 0)
                continue;
            field.balls.emplace_back("NORMAL", color, spawn, (float(i) - float(n) / 2 + 0.5f) * 65,
                                     top - 57.0f * float(line));
        }
    }
    field.numberSpawn = topSpawn + 1;
    return GAME::GameSaveData(field, GAME::InfoData(), GAME::BallNewData(0, 100),
                              GAME::BallShootData("NORMAL", 0, "NORMAL", 1), 3);
}

// 18 lines from y 663 down to -306 (153 eggs), a projectile in flight, 50 bursts, 50 falling
// eggs, 5 score pop-ups and 2 multiplier badges.
struct HeavyFrame : BenchGame {
    GAME::GameSaveData saved = Field(18, 663, 17, [](int line, int i) { return (line + i) % 3; });

    HeavyFrame() : BenchGame(9) { Refill(); }

    void Refill() {
        GAME::SaveData::SetGameData(saved);
        manager->InitData();
        manager->StartGame();
        GAME::GameEffect& effects = *manager->gameEffect;
        const auto& eggs = manager->gameBall->GetListBallNodeChildren();
        for (int i = 0; i < 50; ++i) {
            const engine::Node* egg = eggs[std::size_t(i)];
            effects.AddExplose(i % 3, egg->LocalPosition());
            effects.AddFall(eggs[std::size_t(60 + i)]);
        }
        for (int i = 0; i < 5; ++i)
            effects.gameEffectScore->AddScore(eggs[std::size_t(i)], 100, 2, 0);
        manager->gameX->AddX(2);
        manager->gameX->AddX(3);
        // The projectile drifts below the field, so every sub-step scans every egg.
        GAME::GameBallShoot& shooter = *manager->gameBallShoot;
        engine::Node* shot = manager->gameNodePool->GetBallShoot(shooter.moveNode);
        shot->FindComponent<GAME::BallShoot>()->Init(manager, 1, "NORMAL");
        shot->SetLocalPosition({0, -470, 0});
        shot->FindComponent<GAME::BallShoot>()->SetSpeed(2, -0.5f);
    }
};

void GameScreenFrameHeavy(benchmark::State& state) {
    HeavyFrame game;
    double frameSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 59) {  // bursts and falls end; put the heavy state back
            state.PauseTiming();
            game.Refill();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        game.host->Frame(1.0f / 60);
        frameSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const double perFrameUs = frameSeconds / double(frames) * 1e6;
    state.counters["eggs"] = double(game.manager->gameBall->GetListBallNodeChildren().size());
    state.counters["budget_%"] = perFrameUs / FRAME_BUDGET_US * 100;
}
BENCHMARK(GameScreenFrameHeavy)->Unit(benchmark::kMicrosecond);

// A full field where one shot explodes 20 eggs and drops 40: lines 0-7 hang from the top line;
// lines 8 and 9 and the first three eggs of line 10 are red, one egg of line 9 left open for the
// shot; the 40 eggs below hang only from the red ones.
constexpr float TOP = 606;
constexpr engine::Vec3 HOLE{32.5f, TOP - 57 * 9, 0};

struct ShotField : BenchGame {
    GAME::GameSaveData saved = Field(15, TOP, 17, [](int line, int i) {
        if (line == 9 && i == 4)
            return -1;
        if (line == 8 || line == 9 || (line == 10 && i < 3))
            return 0;
        return 1 + (line + i) % 2 + line % 2;
    });

    ShotField() : BenchGame(11) {}
    void Reload() {
        GAME::SaveData::SetGameData(saved);
        manager->InitData();
        manager->StartGame();
    }
};

void ShotResolutionExplode20Drop40(benchmark::State& state) {
    ShotField game;
    std::size_t eggsBefore = 0, eggsAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Reload();
        GAME::GameBall& field = *game.manager->gameBall;
        engine::Node* left = nullptr;  // the red egg left of the hole
        for (engine::Node* egg : field.GetListBallNodeChildren()) {
            if (engine::Vec3::Distance(egg->LocalPosition(), HOLE + engine::Vec3{-65, 0, 0}) < 1) {
                left = egg;
            }
        }
        GAME::GameBallShoot& shooter = *game.manager->gameBallShoot;
        engine::Node* shot = game.manager->gameNodePool->GetBallShoot(shooter.moveNode);
        shot->FindComponent<GAME::BallShoot>()->Init(game.manager, 0, "NORMAL");
        shot->SetLocalPosition(HOLE);
        eggsBefore = field.GetListBallNodeChildren().size();
        state.ResumeTiming();
        field.BallShootCollision(shot, left);
        state.PauseTiming();
        eggsAfter = field.GetListBallNodeChildren().size();
        game.manager->gameNodePool->PutBallShoot(shot);
        state.ResumeTiming();
    }
    state.counters["eggs_before"] = double(eggsBefore);
    state.counters["removed"] = double(eggsBefore + 1 - eggsAfter);
}
BENCHMARK(ShotResolutionExplode20Drop40)->Unit(benchmark::kMicrosecond);

}  // namespace
