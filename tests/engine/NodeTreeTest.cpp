/*
 * Checks the scene's tree of nodes: child order, world and local places, component hooks, and
 * which components tick in what order. Most tests build a small tree in a headless runtime, change
 * it, run frames and compare what was recorded. Recorders append their node's name to a vector
 * shared by the test, so one string shows both who ticked and in which order. The randomised test
 * compares the ticks with a fresh walk of the tree after many mixed changes. Destroyed nodes are
 * freed at the end of a frame, so pointers to them must be dropped before it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/HeadlessRuntime.h"

using engine::Node;
using engine::Vec3;

namespace {

// Joins the names with nothing between them, so one-letter names make the child order readable as
// a word.
std::string Names(const Node* parent) {
    std::string out;
    for (const Node* child : parent->Children())
        out += child->Name();
    return out;
}

// Counts the hooks it receives, to check that they come in pairs.
class HookCounter : public engine::Component {
  public:
    int awake = 0, enabled = 0, started = 0, updates = 0, disabled = 0, destroyed = 0;

  protected:
    void OnCreated() override { ++awake; }
    void OnEnabled() override { ++enabled; }
    void OnStarted() override { ++started; }
    void Tick() override { ++updates; }
    void OnDisabled() override { ++disabled; }
    void OnDestroyed() override { ++destroyed; }
};

// Writes down the name of its node at every tick.
struct Recorder : engine::Component {
    // Borrowed from the test and used without a null check: set it before the first frame that
    // ticks this component.
    std::vector<std::string>* ticks = nullptr;
    void Tick() override { ticks->push_back(GetNode().Name()); }
};

}  // namespace

TEST(NodeTree, ChildOrderFollowsAttachDetachAndReparent) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    Node* x = scene.CreateNode("x", a);
    Node* y = scene.CreateNode("y", a);
    Node* z = scene.CreateNode("z", a);
    EXPECT_EQ(Names(a), "xyz");

    y->SetParent(nullptr);  // detach from the middle
    EXPECT_EQ(Names(a), "xz");
    y->SetParent(a);  // attach appends
    EXPECT_EQ(Names(a), "xzy");
    x->SetParent(b);  // re-parent
    EXPECT_EQ(Names(a), "zy");
    EXPECT_EQ(Names(b), "x");
    // z stands first here, so taking it out and appending it again would show as "yz".
    z->SetParent(a);  // attaching to the parent it already has changes nothing
    EXPECT_EQ(Names(a), "zy");
    // z is a child of a, so this would put a beneath itself; a stays a root.
    a->SetParent(z);  // a cycle is refused
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST(NodeTree, ReparentingKeepsTheWorldPlaceWhenAsked) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    Node* from = scene.CreateNode("from");
    from->SetLocalPosition({100, 50, 0});
    Node* to = scene.CreateNode("to");
    to->SetLocalPosition({-20, 300, 0});
    to->SetLocalScale(2);
    Node* ball = scene.CreateNode("ball", from);
    ball->SetLocalPosition({10, 10, 0});

    // The ball stands at 100 + 10 = 110 and 50 + 10 = 60 in the world. Under a parent at -20 with
    // scale 2, the local x that keeps it there is (110 + 20) / 2 = 65, and the local scale becomes
    // 1 / 2.
    ball->SetParent(to, true);
    EXPECT_NEAR(ball->WorldPosition().x, 110, 1e-4);
    EXPECT_NEAR(ball->WorldPosition().y, 60, 1e-4);
    EXPECT_NEAR(ball->LocalPosition().x, 65, 1e-4);
    EXPECT_NEAR(ball->LocalScale().x, 0.5f, 1e-5);

    // The ball does move in the world this time: its x becomes 100 + 65 = 165.
    ball->SetParent(from, false);  // without keepWorld the local values stay
    EXPECT_NEAR(ball->LocalPosition().x, 65, 1e-4);
}

TEST(NodeTree, HooksComeInPairsAcrossActivationAndDestruction) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    Node* parent = scene.CreateNode("parent");
    Node* child = scene.CreateNode("child", parent);
    auto* hooks = child->AddComponent<HookCounter>();
    // Creation and enabling have already happened when AddComponent returns, with no frame run
    // yet.
    EXPECT_EQ(hooks->awake, 1);
    EXPECT_EQ(hooks->enabled, 1);

    rt.Frames(2);
    EXPECT_EQ(hooks->started, 1);
    EXPECT_EQ(hooks->updates, 2);

    parent->SetActiveFlag(false);  // hiding an ancestor disables the child's components
    EXPECT_EQ(hooks->disabled, 1);
    rt.Frames(1);
    EXPECT_EQ(hooks->updates, 2);
    parent->SetActiveFlag(true);
    EXPECT_EQ(hooks->enabled, 2);

    hooks->SetEnabled(false);
    EXPECT_EQ(hooks->disabled, 2);
    // Enabled again so that Destroy has a live component to disable, which makes the third
    // disabling.
    hooks->SetEnabled(true);

    parent->Destroy();
    EXPECT_EQ(hooks->disabled, 3);
    EXPECT_EQ(hooks->destroyed, 0);  // freed at the end of the frame
    rt.Frames(1);
    // The component is gone with its node by now, so the test asks the scene and no longer reads
    // hooks.
    EXPECT_EQ(scene.NodeCount(), 0u);
}

TEST(NodeTree, NodesAttachedDuringTheTickWaitForTheNextFrame) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    std::vector<std::string> ticks;

    // On its first update it adds a new node and destroys one that would tick after it.
    struct Spawner : Recorder {
        Node* victim = nullptr;
        void Tick() override {
            Recorder::Tick();
            if (!victim)
                return;
            // Inside the struct, ticks is the inherited pointer, not the test's vector, so the new
            // recorder writes to the same list.
            GetScene().CreateNode("new")->AddComponent<Recorder>()->ticks = ticks;
            victim->Destroy();
            victim = nullptr;
        }
    };
    auto* spawner = scene.CreateNode("first")->AddComponent<Spawner>();
    spawner->ticks = &ticks;
    Node* second = scene.CreateNode("second");
    second->AddComponent<Recorder>()->ticks = &ticks;
    spawner->victim = second;

    rt.Frames(2);
    // Frame one: "first" ticks, "second" is destroyed before its turn and "new" has to wait. Frame
    // two: "first" and then "new".
    EXPECT_EQ(ticks, (std::vector<std::string>{"first", "first", "new"}));
}

TEST(NodeTree, TheTickFollowsEveryChangeOfTreeFlagsAndComponentsBetweenFrames) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    std::vector<std::string> ticks;
    // Has no Tick of its own, so its node never shows up in the recorded names.
    struct Silent : engine::Component {};
    auto add = [&](Node* node) { node->AddComponent<Recorder>()->ticks = &ticks; };
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b");
    Node* c = scene.CreateNode("c");
    add(a);
    add(b);
    c->AddComponent<Silent>();
    auto frame = [&] {
        ticks.clear();
        rt.Frames(1);
        std::string out;
        for (const std::string& name : ticks)
            out += name;
        return out;
    };
    EXPECT_EQ(frame(), "ab");
    // Asked twice, to cover a frame before which nothing changed.
    EXPECT_EQ(frame(), "ab");
    a->SetParent(b);
    EXPECT_EQ(frame(), "ba") << "a now ticks under b";
    b->SetActiveFlag(false);
    EXPECT_EQ(frame(), "");
    b->SetActiveFlag(true);
    // b is on again but a's own recorder is off, so the two switches are told apart: only b ticks.
    a->FindComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(frame(), "b");
    a->FindComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(frame(), "ba");
    add(c);  // a node whose only component ticked nothing gets one that ticks
    EXPECT_EQ(frame(), "bac");
    // A node whose own components tick nothing, switched on or moved, brings what ticks below it.
    Node* d = scene.CreateNode("d");
    d->AddComponent<Silent>();
    add(scene.CreateNode("e", d));
    EXPECT_EQ(frame(), "bace");
    d->SetActiveFlag(false);
    Recorder* aTicks = a->FindComponent<Recorder>();
    aTicks->SetEnabled(false);
    aTicks->SetEnabled(true);  // what ticks is taken again while d is off
    EXPECT_EQ(frame(), "bac");
    d->SetActiveFlag(true);
    EXPECT_EQ(frame(), "bace");
    d->SetParent(a);
    EXPECT_EQ(frame(), "baec") << "e now ticks under d under a";
    // Taken out from under a first, d and its child e outlive b, whose destruction takes a along.
    // As a root again d comes after c, hence "ce".
    d->SetParent(nullptr);
    b->Destroy();
    EXPECT_EQ(frame(), "ce");
}

TEST(NodeTree, AfterAnyMixOfMovesSwitchesAndDestroysTheTickRunsInTreeOrder) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    std::vector<std::string> ticks;
    std::vector<Node*> live;
    int created = 0;
    auto create = [&](Node* parent) {
        // The comma ends each name; without it the joined text could not tell n1 followed by n2
        // from other splits of the same characters.
        Node* node = scene.CreateNode("n" + std::to_string(created++) + ",", parent);
        node->AddComponent<Recorder>()->ticks = &ticks;
        live.push_back(node);
    };
    // Nodes 0 to 2 are roots and the rest hang three to a parent: 3 to 5 under node 1, 6 to 8
    // under node 2, 9 to 11 under node 3, which makes three levels.
    for (int i = 0; i < 12; ++i)
        create(i < 3 ? nullptr : live[i / 3]);
    // A fixed seed makes a failing frame come up again at the same number.
    std::mt19937 random(7);
    auto pick = [&] { return live[random() % live.size()]; };
    for (int frame = 0; frame < 400; ++frame) {
        // Mostly a change or two between frames; now and then a burst of many.
        const int changes = frame % 50 == 49 ? 40 : static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i) {
            switch (random() % 6) {
                case 0:
                case 1:
                    // The second pick may lie below the first, so moves refused as cycles are part
                    // of the mix.
                    pick()->SetParent(random() % 4 ? pick() : nullptr);
                    break;
                case 2: {
                    Node* node = pick();
                    node->SetActiveFlag(!node->ActiveFlag());
                    break;
                }
                case 3: {
                    auto* recorder = pick()->FindComponent<Recorder>();
                    recorder->SetEnabled(!recorder->Enabled());
                    break;
                }
                case 4:
                    create(random() % 4 ? pick() : nullptr);
                    break;
                default:
                    if (live.size() > 8 && random() % 4 == 0)
                        pick()->Destroy();
                    break;
            }
            // A destroyed node takes its subtree with it, so several may leave at once. They must
            // go before the next pick, and before the frame frees them and leaves these pointers
            // dangling.
            std::erase_if(live, [](const Node* node) { return node->IsDestroyed(); });
        }
        std::string expected;
        scene.Walk(
            [&](Node* node) {
                if (node->FindComponent<Recorder>()->Enabled())
                    expected += node->Name();
            },
            true);
        ticks.clear();
        rt.Frames(1);
        std::string got;
        for (const std::string& name : ticks)
            got += name;
        ASSERT_EQ(got, expected) << "frame " << frame;
        // The drawing walk trusts each node's count of children switched on.
        for (const Node* node : live) {
            const auto& children = node->Children();
            ASSERT_EQ(node->ActiveChildCount(),
                      std::size_t(std::count_if(children.begin(), children.end(),
                                                [](const Node* c) { return c->ActiveInTree(); })))
                << node->Name() << " at frame " << frame;
        }
    }
}

TEST(NodeTree, WorldAndLocalConversionsInvertEachOther) {
    testing_support::HeadlessRuntime rt;
    Node* a = rt.Scene().CreateNode("a");
    a->SetLocalPosition({30, -40, 0});
    a->SetLocalRotation(90);
    a->SetLocalScale(2);
    Node* b = rt.Scene().CreateNode("b", a);
    b->SetLocalPosition({10, 0, 0});
    // Scale, then rotation, then position: (10, 0) doubles to (20, 0), turns by 90 degrees to (0,
    // 20) and lands at (30, -20).
    const Vec3 world = b->WorldPosition();
    EXPECT_NEAR(world.x, 30, 1e-4);
    EXPECT_NEAR(world.y, -20, 1e-4);
    const Vec3 back = a->WorldToLocal(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}
