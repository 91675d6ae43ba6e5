#include <gtest/gtest.h>

#include "bench/core/BenchGame.h"
#include "bench/core/PlayCount.h"

namespace {

// The play benchmark's sweep of shots on its seed, in a stretch long enough for several games:
// once the game is warm, a frame reaches the heap only to grow a pool, end a game or try the
// game's server, never for its own steady work.
TEST(SteadyPlayHeap, AWarmFrameOfPlayAllocatesOnlyToGrowAPoolEndAGameOrTryTheServer) {
    BenchGame game(21);
    int frame = 0;
    auto shoot = [&] { return PlayCount::SweepShot(game, ++frame); };
    PlayCount warmUp;
    for (int i = 0; i < 60 * PlayCount::FRAMES_PER_SECOND; ++i)
        warmUp.PlayFrame(game, shoot);
    PlayCount count;
    for (int i = 0; i < 180 * PlayCount::FRAMES_PER_SECOND; ++i)
        count.PlayFrame(game, shoot);
    EXPECT_GT(count.shots, 300);
    EXPECT_GT(count.games, 2);  // game ends and new games are part of the stretch
    EXPECT_EQ(count.steadyFramesAllocating, 0)
        << count.steadyAllocations << " allocations in frames of steady play";
}

}  // namespace
