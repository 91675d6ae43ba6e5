#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/Bot.h"
#include "bench/core/AllocationCounter.h"
#include "bench/core/BenchGame.h"
#include "core/GameNodePool.h"
#include "core/GameState.h"
#include "engine/HttpClient.h"
#include "engine/Runtime.h"

// What a stretch of play did: games begun, shots taken, and heap allocations made while a
// game over and a new game's start ran (the rest are those of the frames of play). Those of
// the frames of play are the main thread's, split by what their frame did: a pool grew (a new
// high of nodes in use, bounded over the screen's life), a game ended (once per game), a
// request to the game's server started or ended (analytics uploads, push registration: their
// tries are paced by the services), or none of these; the last are the frames of steady play,
// whose allocations must be none. Other threads' allocations are counted apart.
struct PlayCount {
    static constexpr int FRAMES_PER_SECOND = 60;
    // The shots of steady play without the built-in player: one every half second, sweeping
    // the aim range.
    static constexpr std::array<float, 9> SWEEP = {-60, 45, -30, 15, 0, -15, 30, -45, 60};
    static constexpr int SWEEP_FRAMES = FRAMES_PER_SECOND / 2;

    int games = 1;
    int shots = 0;
    std::uint64_t restartAllocations = 0;
    std::uint64_t poolGrowthAllocations = 0;
    std::uint64_t gameEndAllocations = 0;
    std::uint64_t networkAllocations = 0;
    int networkFrames = 0;
    std::uint64_t steadyAllocations = 0;
    int steadyFramesAllocating = 0;

    // The next shot of the sweep, on the frames it falls on; true when one left.
    static bool SweepShot(BenchGame& game, int frame) {
        if (frame % SWEEP_FRAMES != 0)
            return false;
        std::string covered;
        const float angle = SWEEP[std::size_t(frame / SWEEP_FRAMES) % SWEEP.size()];
        return GAME::Bot::PressAimArea(game.host->GetRuntime(), *game.manager->gameHint, angle,
                                       covered);
    }

    // One frame of play: the player shoots when it can; a game that ended starts again as the
    // replay button starts it; offers are declined.
    template <class Shoot>
    void PlayFrame(BenchGame& game, Shoot& shoot) {
        shots += shoot();
        game.DeclineOffers();
        if (GAME::GameState::IsGameOver()) {
            const std::uint64_t before = ThisThreadHeapAllocations();
            game.Frames(120);
            game.Replay();
            restartAllocations += ThisThreadHeapAllocations() - before;
            ++games;
        }
        const engine::HttpClient& http = *game.host->GetRuntime().Http();
        const std::uint64_t before = ThisThreadHeapAllocations();
        const std::size_t madeBefore = game.manager->gameNodePool->MadeInAll();
        const bool overBefore = GAME::GameState::IsGameOver();
        const std::uint64_t startedBefore = http.RequestsStarted();
        const std::size_t inFlightBefore = http.InFlight();
        game.host->Frame(1.0f / FRAMES_PER_SECOND);
        const std::uint64_t allocations = ThisThreadHeapAllocations() - before;
        if (game.manager->gameNodePool->MadeInAll() != madeBefore) {
            poolGrowthAllocations += allocations;
        } else if (!overBefore && GAME::GameState::IsGameOver()) {
            gameEndAllocations += allocations;
        } else if (http.RequestsStarted() != startedBefore || http.InFlight() != inFlightBefore) {
            networkAllocations += allocations;
            ++networkFrames;
        } else if (allocations > 0) {
            steadyAllocations += allocations;
            ++steadyFramesAllocating;
        }
    }
};
