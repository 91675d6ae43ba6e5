/*
 * Checks how coroutines started on a component advance with the frames of a headless runtime.
 * Stepper's routines write words into their owner's log, so the order of the words is the order of
 * execution. StartRoutine runs a body up to its first wait, Frames carries it on, and the
 * scheduler's Count tells whether finished or stopped routines have left it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "support/HeadlessRuntime.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

namespace {

class Stepper : public engine::Component {
  public:
    std::vector<std::string> log;

    // The name is taken by value because the coroutine outlives the call: callers pass
    // temporaries, and a reference would dangle after the first wait.
    Routine Count(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back(name + "end");
    }
    Routine Wait(float seconds) {
        co_await Seconds{seconds};
        log.push_back("waited");
    }
    // Starting this logs outer and inner0 in one step, since an awaited routine runs at once to
    // its own first wait.
    Routine Outer() {
        log.push_back("outer");
        co_await Count("inner", 2);
        log.push_back("outer-after");
    }
    Routine Throws(std::string name) {
        log.push_back(name);
        co_await NextFrame{};
        throw std::runtime_error(name + " failed");
    }
    Routine AwaitsAThrower() {
        log.push_back("parent");
        co_await Throws("nested");
        log.push_back("parent-after");  // never: the exception ends the whole routine
        co_await NextFrame{};
    }
    Routine StopsItself() {
        log.push_back("before");
        StopAllRoutines();
        log.push_back("same-step");  // a routine stopped while running ends at its next wait
        co_await NextFrame{};
        log.push_back("never");
    }
};

// Members are built in this order: the node needs the runtime's scene, and the component needs the
// node. It is separate from the fixture so that a loop can make a fresh one for each case.
struct Owned {
    testing_support::HeadlessRuntime rt;
    engine::Node* node = rt.Scene().CreateNode("owner");
    Stepper* owner = node->AddComponent<Stepper>();
};

struct RoutineTest : ::testing::Test, Owned {};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOnceAFrame) {
    owner->StartRoutine(owner->Count("a", 3));
    EXPECT_EQ(owner->log, (std::vector<std::string>{"a0"}));
    rt.Frames(1);
    EXPECT_EQ(owner->log.back(), "a1");
    // These are frames 2 to 4: a2, then aend, then one with nothing left to run.
    rt.Frames(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"a0", "a1", "a2", "aend"}));
    EXPECT_EQ(rt.Runtime().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingANestedRoutineRunsItToItsEnd) {
    owner->StartRoutine(owner->Outer());
    rt.Frames(3);
    EXPECT_EQ(owner->log,
              (std::vector<std::string>{"outer", "inner0", "inner1", "innerend", "outer-after"}));
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutineWithEveryRoutineAwaitingIt) {
    std::vector<std::string> errors;
    rt.Runtime().GetLog().AddListener([&errors](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error)
            errors.emplace_back(line);
    });
    owner->StartRoutine(owner->Throws("alone"));
    owner->StartRoutine(owner->AwaitsAThrower());
    owner->StartRoutine(owner->Count("other", 3));
    // The first frame raises both errors, alone before nested as they were started, while other
    // goes on to its end in the third. The word parent-after must not appear.
    rt.Frames(4);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"alone", "parent", "nested", "other0", "other1",
                                                    "other2", "otherend"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Routine ended by an exception: alone failed",
                                                "Routine ended by an exception: nested failed"}));
    EXPECT_EQ(rt.Runtime().Routines().Count(), 0u);
}

TEST_F(RoutineTest, SecondsWaitEndsOnTheFirstFrameThatReachesIt) {
    owner->StartRoutine(owner->Wait(0.5f));
    // The counts fit a frame of 1/60 s: 29 frames make 0.483 s, still short of 0.5, and the 30th
    // reaches it.
    rt.Frames(29);
    EXPECT_TRUE(owner->log.empty());
    rt.Frames(1);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"waited"}));
}

TEST(Routine, StoppedRoutinesNeverResume) {
    struct Case {
        const char* how;
        void (*stop)(Owned&);
    };
    const Case cases[] = {
        {"StopAllRoutines", [](Owned& t) { t.owner->StopAllRoutines(); }},
        {"owner disabled", [](Owned& t) { t.owner->SetEnabled(false); }},
        {"node hidden", [](Owned& t) { t.node->SetActiveFlag(false); }},
        {"node destroyed", [](Owned& t) { t.node->Destroy(); }},
    };
    for (const Case& c : cases) {
        // A fresh runtime for each case, so that nothing disabled or destroyed carries over.
        Owned t;
        t.owner->StartRoutine(t.owner->Count("r", 100));
        // The log now holds r0, r1 and r2, with most of the 100 steps still to come.
        t.rt.Frames(2);
        const auto before = t.owner->log;
        c.stop(t);
        // Switching everything back on must not revive the routine. A destroyed node and its
        // component are not touched again, so that case checks the scheduler's count alone.
        if (std::string(c.how) != "node destroyed") {
            t.owner->SetEnabled(true);
            t.node->SetActiveFlag(true);
            t.rt.Frames(5);
            EXPECT_EQ(t.owner->log, before) << c.how;
        } else {
            t.rt.Frames(5);
        }
        EXPECT_EQ(t.rt.Runtime().Routines().Count(), 0u) << c.how;
    }
}

TEST_F(RoutineTest, StopFromInsideEndsAtTheNextWait) {
    owner->StartRoutine(owner->StopsItself());
    rt.Frames(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"before", "same-step"}));
}

TEST_F(RoutineTest, StopByIdLeavesTheOthersRunning) {
    auto first = owner->StartRoutine(owner->Count("a", 10));
    owner->StartRoutine(owner->Count("b", 10));
    owner->StopRoutine(first);
    rt.Frames(1);
    // b1 shows that the second routine goes on, and the count of one that the first is gone.
    EXPECT_EQ(owner->log.back(), "b1");
    EXPECT_EQ(rt.Runtime().Routines().CountOwnedBy(*owner), 1u);
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartARoutine) {
    node->SetActiveFlag(false);
    // Calling Count only makes the routine; StartRoutine would run its body. It refuses before the
    // first step, so not even x0 is logged.
    EXPECT_FALSE(owner->StartRoutine(owner->Count("x", 1)));
    EXPECT_TRUE(owner->log.empty());
}

TEST_F(RoutineTest, WaitUntilResumesOnceThePredicateHolds) {
    bool open = false;
    struct Gate : engine::Component {
        bool* open = nullptr;
        bool passed = false;
        Routine Run() {
            // The predicate reads through the pointer whenever it is asked, so it sees the test's
            // variable change. The pointer must be set before the routine starts.
            co_await engine::WaitUntil{[this] { return *open; }};
            passed = true;
        }
    };
    auto* gate = rt.Scene().CreateNode("gate")->AddComponent<Gate>();
    gate->open = &open;
    gate->StartRoutine(gate->Run());
    rt.Frames(3);
    EXPECT_FALSE(gate->passed);
    open = true;
    rt.Frames(1);
    EXPECT_TRUE(gate->passed);
}

TEST_F(RoutineTest, HundredsAtOnceRunInStartOrderAndTheirPlacesServeTheNextWave) {
    // More routines than one batch of the scheduler's and of the frame pool holds.
    constexpr int MANY = 300;
    for (int wave = 0; wave < 2; ++wave) {
        owner->log.clear();
        for (int i = 0; i < MANY; ++i)
            owner->StartRoutine(owner->Count(std::to_string(i) + ":", 1));
        EXPECT_EQ(rt.Runtime().Routines().Count(), std::size_t(MANY));
        rt.Frames(1);
        ASSERT_EQ(owner->log.size(), std::size_t(2 * MANY));
        for (int i = 0; i < MANY; ++i) {
            EXPECT_EQ(owner->log[std::size_t(i)], std::to_string(i) + ":0");
            EXPECT_EQ(owner->log[std::size_t(MANY + i)], std::to_string(i) + ":end");
        }
        EXPECT_EQ(rt.Runtime().Routines().Count(), 0u);
    }
}
