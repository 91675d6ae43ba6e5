#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "support/HeadlessRuntime.h"

using engine::Node;

namespace {

// Runs an action from its destroy hook, as a component that tidies up after itself would.
class DestroyHookAction : public engine::Component {
  public:
    explicit DestroyHookAction(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    void OnDestroyed() override { action_(); }

  private:
    std::function<void()> action_;
};

// Counts hooks into counters that outlive the node, to look at them after the scene is gone.
struct HookTally {
    int created = 0, destroyed = 0;
};
class TalliedHooks : public engine::Component {
  public:
    explicit TalliedHooks(HookTally& tally) : tally_(tally) {}

  protected:
    void OnCreated() override { ++tally_.created; }
    void OnDestroyed() override { ++tally_.destroyed; }

  private:
    HookTally& tally_;
};

std::vector<std::string> RootNames(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const Node* root : scene.Roots())
        names.push_back(root->Name());
    return names;
}

}  // namespace

TEST(DeferredDestruction, NodesThatDestroyHooksDestroyAreFreedInTheSamePassAndNeverListedAgain) {
    testing_support::HeadlessRuntime rt;
    auto& scene = rt.Scene();
    Node* holder = scene.CreateNode("holder");
    Node* first = scene.CreateNode("first");
    Node* second = scene.CreateNode("second", holder);  // a child: destroying detaches it first
    Node* third = scene.CreateNode("third");
    HookTally thirdHooks;
    third->AddComponent<TalliedHooks>(thirdHooks);
    // A chain of hooks: first destroys second, whose hook destroys third, whose hook moves itself
    // back under the holder and creates a node under itself while it is being destroyed.
    first->AddComponent<DestroyHookAction>([second] { second->Destroy(); });
    second->AddComponent<DestroyHookAction>([third] { third->Destroy(); });
    third->AddComponent<DestroyHookAction>([third, holder, &scene] {
        third->SetParent(holder);
        scene.CreateNode("late", third);
    });

    first->Destroy();
    rt.Frames(1);
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"holder"}));
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_EQ(scene.NodeCount(), 1u);
    EXPECT_EQ(thirdHooks.destroyed, 1);

    rt.Frames(2);  // the walks of the next frames meet only live nodes
    EXPECT_EQ(scene.NodeCount(), 1u);
}

TEST(DeferredDestruction, NodesCreatedWhileTheSceneIsTornDownAreInertAndFreedWithIt) {
    testing_support::HeadlessRuntime rt;
    rt.Runtime().RegisterScene("Next", [](engine::Scene&) {});
    auto& scene = rt.Scene();
    HookTally lateHooks;
    int lateNodes = 0, lateNodesActive = 0;
    // Enough new nodes to make the scene's node list grow under the teardown walk.
    auto createMany = [&scene, &lateHooks, &lateNodes, &lateNodesActive] {
        for (int i = 0; i < 100; ++i) {
            Node* late = scene.CreateNode("late", i % 2 ? scene.Roots().front() : nullptr);
            late->AddComponent<TalliedHooks>(lateHooks);
            ++lateNodes;
            lateNodesActive += late->ActiveInTree() || !late->IsDestroyed();
        }
    };
    scene.CreateNode("tidy")->AddComponent<DestroyHookAction>(createMany);
    scene.CreateNode("tidy too")->AddComponent<DestroyHookAction>(createMany);

    rt.Runtime().LoadScene("Next");
    rt.Frames(1);
    EXPECT_EQ(rt.Runtime().ActiveSceneName(), "Next");
    EXPECT_EQ(lateNodes, 200);
    EXPECT_EQ(lateNodesActive, 0);
    EXPECT_EQ(lateHooks.created, 0);  // never activated, so no hooks in either direction
    EXPECT_EQ(lateHooks.destroyed, 0);
}
