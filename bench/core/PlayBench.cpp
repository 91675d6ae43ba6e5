// Ten minutes of game time, played by the built-in player and by a fixed round of aims: how many
// game seconds run per wall second, and how many heap allocations a frame makes once the game is
// warm (the target is none). And how well the built-in player plays: its mean score over fixed
// seeds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Bot.h"
#include "bench/core/AllocationCounter.h"
#include "bench/core/BenchGame.h"
#include "bench/core/PlayCount.h"
#include "core/GameInfo.h"
#include "core/GameState.h"

namespace {

constexpr int FRAMES_PER_SECOND = PlayCount::FRAMES_PER_SECOND;
constexpr int WARM_UP_SECONDS = 60;
constexpr int PLAY_SECONDS = 600;
constexpr int SCORE_SEEDS = 20;
// A game of the built-in player that lasts longer than this is stopped and scored where it is.
constexpr int MAX_GAME_SECONDS = 600;

// Shoot is called once per frame and returns whether a shot left. The game plays on from the
// warm-up into the measured stretch without a restart.
template <class Shoot>
void PlayTenMinutes(benchmark::State& state, BenchGame& game, Shoot& shoot) {
    // Thrown away after the warm-up, so first-time allocations such as early pool growth stay out
    // of the counts.
    PlayCount warmUp;
    for (int i = 0; i < WARM_UP_SECONDS * FRAMES_PER_SECOND; ++i)
        warmUp.PlayFrame(game, shoot);
    PlayCount count;
    const std::uint64_t before = ThisThreadHeapAllocations();
    const std::uint64_t allThreadsBefore = HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    const int frames = PLAY_SECONDS * FRAMES_PER_SECOND;
    for (int i = 0; i < frames; ++i)
        count.PlayFrame(game, shoot);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read before any counter is set, since filling state.counters and building strings may
    // allocate too.
    const std::uint64_t allocations = ThisThreadHeapAllocations() - before;
    // The program's total includes this thread: a total up by 120 with 100 from here leaves 20 for
    // the others.
    const std::uint64_t otherThreads = HeapAllocations() - allThreadsBefore - allocations;
    state.counters["allocations_per_frame"] = double(allocations) / frames;
    state.counters["allocations"] = double(allocations);
    // Takes out what the game-over wait and the replay allocated; pool growth, game ends and
    // network frames are still included.
    state.counters["allocations_in_play"] = double(allocations - count.restartAllocations);
    state.counters["allocations_pool_growth"] = double(count.poolGrowthAllocations);
    state.counters["allocations_game_end"] = double(count.gameEndAllocations);
    state.counters["allocations_network"] = double(count.networkAllocations);
    state.counters["network_frames"] = count.networkFrames;
    state.counters["allocations_other_threads"] = double(otherThreads);
    state.counters["allocations_steady_frames"] = double(count.steadyAllocations);
    state.counters["steady_frames_allocating"] = count.steadyFramesAllocating;
    // 600 game seconds played in 20 wall seconds give 30.
    state.counters["game_s_per_wall_s"] = PLAY_SECONDS / wall;
    state.counters["games"] = count.games;
    state.counters["shots"] = count.shots;
    // Only steady frames can fail the benchmark. Allocations from pool growth, a game's end or a
    // request are reported but allowed.
    if (count.steadyFramesAllocating > 0) {
        const std::string failure = std::to_string(count.steadyFramesAllocating) +
                                    " frames of steady play reached the heap (" +
                                    std::to_string(count.steadyAllocations) + " allocations)";
        std::fprintf(stderr, "play_bench: %s\n", failure.c_str());
        state.SkipWithError(failure.c_str());
    }
}

void BotPlayTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(21);
        GAME::Bot bot(*game.manager);
        auto shoot = [&] { return bot.TakeShotIfReady(); };
        PlayTenMinutes(state, game, shoot);
    }
}
// One iteration, as a single pass already plays eleven minutes of game time with the warm-up.
BENCHMARK(BotPlayTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

void SteadyPlayTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(21);
        int frame = 0;
        // The frame number runs on from the warm-up into the measured play. It starts at 1, so the
        // first shot falls on frame 30 and takes SWEEP[1], 45 degrees; the next, on frame 60,
        // takes -30.
        auto shoot = [&] { return PlayCount::SweepShot(game, ++frame); };
        PlayTenMinutes(state, game, shoot);
    }
}
BENCHMARK(SteadyPlayTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

void BotMeanScore(benchmark::State& state) {
    for (auto _ : state) {
        double total = 0, seconds = 0;
        int declined = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int seed = 1; seed <= SCORE_SEEDS; ++seed) {
            // A new game and data folder for each seed, so no score depends on the game before it.
            BenchGame game{std::uint64_t(seed)};
            GAME::Bot bot(*game.manager);
            int frames = 0;
            // The limit is 600 * 60 = 36000 frames; a game stopped there still adds its score to
            // the mean.
            while (!GAME::GameState::IsGameOver() &&
                   frames < MAX_GAME_SECONDS * FRAMES_PER_SECOND) {
                bot.TakeShotIfReady();
                // Adds 1 for each offer closed. It runs before the frame, so an open offer does
                // not hold up play.
                declined += game.DeclineOffers();
                game.host->Frame(1.0f / FRAMES_PER_SECOND);
                ++frames;
            }
            total += game.manager->gameInfo->GetScore();
            seconds += double(frames) / FRAMES_PER_SECOND;
        }
        // Includes building and tearing down all the games, while seconds holds only the frames
        // played in the loop, so the ratio below is lower than that of play alone.
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["mean_score"] = total / SCORE_SEEDS;
        state.counters["mean_game_s"] = seconds / SCORE_SEEDS;
        state.counters["offers_declined"] = declined;
        state.counters["game_s_per_wall_s"] = seconds / wall;
    }
}
BENCHMARK(BotMeanScore)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
