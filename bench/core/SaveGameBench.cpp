// Saving and resuming a full field of 150 eggs: the whole call, and its two halves (building
// the JSON text, committing it to the preference store on disk).
#include <benchmark/benchmark.h>
#include "bench/core/BenchGame.h"
#include "core/Ball.h"
#include "core/GameBall.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"

namespace {

constexpr int EGGS = 150;

// A field topped up to 150 eggs on the lattice, in play.
struct FullField : BenchGame {
    FullField() {
        GAME::GameBall& field = *manager->gameBall;
        int placed = int(field.GetListBallNodeChildren().size());
        for (int row = 1; placed < EGGS; ++row) {
            const int n = row % 2 ? 9 : 8;
            for (int i = 0; i < n && placed < EGGS; ++i, ++placed) {
                engine::Node* node = manager->gameNodePool->GetBall(&field.GetNode());
                node->FindComponent<GAME::Ball>()->Init(manager, i % 3, "NORMAL", -1);
                node->SetLocalPosition(
                    {(float(i) - float(n) / 2 + 0.5f) * 65, 150 - 57.0f * row, 0});
            }
        }
        manager->StartGame();
    }
};

FullField& Field() {
    static FullField field;
    return field;
}

void SaveGameData(benchmark::State& state) {
    FullField& f = Field();
    // One egg steps up and back: every save differs from the last, as in play, where the field
    // moves between saves (a save the store already holds is not written).
    engine::Node* egg = f.manager->gameBall->GetListBallNodeChildren().front();
    float step = 1;
    for (auto _ : state) {
        egg->SetLocalPosition(egg->LocalPosition() + engine::Vec3{0, step, 0});
        step = -step;
        f.manager->SaveGameData();
    }
    state.counters["eggs"] = double(f.manager->gameBall->GetListBallNodeChildren().size());
    state.counters["json_bytes"] =
        double(f.host->GetRuntime().Prefs().GetString("GAME_DATA").size());
}
BENCHMARK(SaveGameData)->Unit(benchmark::kMicrosecond);

void SaveGameDataBuildJson(benchmark::State& state) {
    Field();  // the saved game of the full field, read back below
    const auto record = GAME::SaveData::GetGameData().value();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAME::SaveData::GameDataJson(record).size());
}
BENCHMARK(SaveGameDataBuildJson)->Unit(benchmark::kMicrosecond);

void SaveGameDataCommit(benchmark::State& state) {
    FullField& f = Field();
    engine::PrefStore& prefs = f.host->GetRuntime().Prefs();
    // Two texts by turns, so that every commit writes.
    const std::string texts[2] = {prefs.GetString("GAME_DATA"), prefs.GetString("GAME_DATA") + " "};
    std::size_t next = 0;
    for (auto _ : state) {
        prefs.SetString("GAME_DATA", texts[next]);
        next ^= 1;
    }
}
BENCHMARK(SaveGameDataCommit)->Unit(benchmark::kMicrosecond);

void InitDataResume(benchmark::State& state) {
    FullField& f = Field();
    f.manager->SaveGameData();
    for (auto _ : state)
        f.manager->InitData();
    state.counters["eggs"] = double(f.manager->gameBall->GetListBallNodeChildren().size());
}
BENCHMARK(InitDataResume)->Unit(benchmark::kMicrosecond);

}  // namespace
