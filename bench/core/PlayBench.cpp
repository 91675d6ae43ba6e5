// Ten minutes of the built-in player's game time: how many game seconds run per wall second,
// and how many heap allocations a frame makes once the game is warm (the target is none).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Bot.h"
#include "bench/core/AllocationCounter.h"
#include "bench/core/BenchGame.h"
#include "core/GameState.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int WARM_UP_SECONDS = 60;
constexpr int PLAY_SECONDS = 600;

// One frame of play: the bot shoots when it can; a game that ended starts again as the replay
// button starts it.
void PlayFrame(BenchGame& game, GAME::Bot& bot, int& games) {
    bot.TakeShotIfReady();
    if (GAME::GameState::IsGameOver()) {
        game.Frames(120);
        game.manager->Reset();
        game.manager->PreparingGame();
        ++games;
    }
    game.host->Frame(1.0f / FRAMES_PER_SECOND);
}

void BotPlayTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(21);
        GAME::Bot bot(*game.manager);
        int games = 1;
        for (int i = 0; i < WARM_UP_SECONDS * FRAMES_PER_SECOND; ++i)
            PlayFrame(game, bot, games);
        const std::uint64_t before = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        const int frames = PLAY_SECONDS * FRAMES_PER_SECOND;
        for (int i = 0; i < frames; ++i)
            PlayFrame(game, bot, games);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["allocations_per_frame"] = double(HeapAllocations() - before) / frames;
        state.counters["allocations"] = double(HeapAllocations() - before);
        state.counters["game_s_per_wall_s"] = PLAY_SECONDS / wall;
        state.counters["games"] = games;
    }
}
BENCHMARK(BotPlayTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
