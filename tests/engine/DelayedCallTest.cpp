/*
 * Schedules member functions on a component with CallLater and steps frames of a sixtieth of a
 * second to see when they run. A pending call is identified by its component and method.
 * Cancelling it or destroying the node drops it, while hiding the node does not.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Node.h"
#include "support/HeadlessRuntime.h"

namespace {

class Alarm : public engine::Component {
  public:
    int rings = 0;
    int other = 0;
    void Ring() { ++rings; }
    void Other() { ++other; }
    void RingAgainLater() {
        ++rings;
        // Schedules from inside a running call, so the pending list changes while it is being
        // worked through.
        CallLater(&Alarm::Ring, 0.1f);
    }
};

struct DelayedCallTest : ::testing::Test {
    // Must stay the first member: the initializers of the node and the alarm below use its scene.
    testing_support::HeadlessRuntime rt;
    engine::Node* node = rt.Scene().CreateNode("alarm");
    Alarm* alarm = node->AddComponent<Alarm>();
};

}  // namespace

TEST_F(DelayedCallTest, RunsOnTheFirstFrameThatReachesItsDelay) {
    alarm->CallLater(&Alarm::Ring, 1.5f);
    // 89 frames reach about 1.483 s, just short of the delay; the 90th reaches 1.5 s.
    rt.Frames(89);
    EXPECT_EQ(alarm->rings, 0);
    EXPECT_TRUE(alarm->IsCallPending(&Alarm::Ring));
    rt.Frames(1);
    EXPECT_EQ(alarm->rings, 1);
    EXPECT_FALSE(alarm->IsCallPending(&Alarm::Ring));
}

TEST_F(DelayedCallTest, ACancelledCallNeverRunsAndOthersStay) {
    alarm->CallLater(&Alarm::Ring, 0.5f);
    alarm->CallLater(&Alarm::Other, 0.5f);
    alarm->CancelCall(&Alarm::Ring);
    rt.Frames(60);
    EXPECT_EQ(alarm->rings, 0);
    EXPECT_EQ(alarm->other, 1);
}

TEST_F(DelayedCallTest, ACallWhoseOwnerIsGoneNeverRuns) {
    // The counter outlives the component, so the test can look after the node is freed.
    static int rings;
    // A static keeps its value if the test is repeated in the same process.
    rings = 0;
    struct Bell : engine::Component {
        void Ring() { ++rings; }
    };
    engine::Node* bellNode = rt.Scene().CreateNode("bell");
    bellNode->AddComponent<Bell>()->CallLater(&Bell::Ring, 0.2f);
    bellNode->Destroy();
    rt.Frames(30);
    EXPECT_EQ(rings, 0);
    // The entry itself must be gone, not merely skipped when its time comes.
    EXPECT_EQ(rt.Runtime().PendingCalls().Count(), 0u);
}

TEST_F(DelayedCallTest, StillRunsWhileTheOwnerIsHidden) {
    alarm->CallLater(&Alarm::Ring, 0.1f);
    node->SetActiveFlag(false);
    rt.Frames(10);
    EXPECT_EQ(alarm->rings, 1);
}

TEST_F(DelayedCallTest, ACallMayScheduleAnother) {
    alarm->CallLater(&Alarm::RingAgainLater, 0.1f);
    rt.Frames(6);
    EXPECT_EQ(alarm->rings, 1);
    // The second delay counts from the frame that ran the first call, so it takes another six
    // frames.
    rt.Frames(6);
    EXPECT_EQ(alarm->rings, 2);
}
