#include "app/sound/Score.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/sound/SampleRate.h"
#include "app/sound/Track.h"

namespace {

using sound::Score;
using sound::Track;

// Each note is made once however often it is struck, every strike lands where and as loud as
// Track::Add puts it, and a played score is empty.
TEST(Score, RendersEachNoteOnceAndPlaysEveryStrikeAsTrackAddWould) {
    int renders = 0;
    const auto click = [&] {
        ++renders;
        return std::vector<float>{1.0f, 0.5f};
    };
    const auto thud = [&] {
        ++renders;
        return std::vector<float>{-0.25f};
    };
    Score score;
    score.Strike("click", click, 0.0, 1.0f);
    score.Strike("thud", thud, 0.5, 0.5f, -1.0f);
    score.Strike("click", click, 1.0, 0.25f, 1.0f);
    Track played(1.5), added(1.5);
    score.Play(played);
    EXPECT_EQ(renders, 2);
    added.Add({1.0f, 0.5f}, 0.0, 1.0f);
    added.Add({-0.25f}, 0.5, 0.5f, -1.0f);
    added.Add({1.0f, 0.5f}, 1.0, 0.25f, 1.0f);
    EXPECT_EQ(played.Left(), added.Left());
    EXPECT_EQ(played.Right(), added.Right());

    score.Play(played);
    EXPECT_EQ(renders, 2) << "nothing is left to play";
}

}  // namespace
