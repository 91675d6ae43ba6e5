/*
 * Checks the holder that raises an event when it is switched on and lives on from scene to scene
 * with its children. BuildHolder returns with the holder already switched on, so its effects can
 * be read without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "platform/TROXLibs.h"
#include "support/HeadlessRuntime.h"

namespace {

// Builds a holder the way a start-up scene does: inactive, handlers bound, then switched on.
TROX::TROXLibs* BuildHolder(engine::Scene& scene, int& raised) {
    engine::Node* node = scene.CreateNode("TROXLibs");
    node->SetActiveFlag(false);
    auto* holder = node->AddComponent<TROX::TROXLibs>();
    // The listener has to be in place before the node goes active: bound later, it would miss the
    // one raise and the count would stay 0.
    holder->onInitialized.AddListener([&raised] { ++raised; });
    node->SetActiveFlag(true);
    return holder;
}

}  // namespace

TEST(TROXLibs, TheHolderRaisesItsEventAndSurvivesTheNextSceneWithItsChildren) {
    testing_support::HeadlessRuntime rt;
    rt.Runtime().RegisterScene("Next", [](engine::Scene& scene) { scene.CreateNode("Own"); });
    int raised = 0;
    TROX::TROXLibs* holder = BuildHolder(rt.Scene(), raised);
    rt.Scene().CreateNode("Child", &holder->GetNode());
    EXPECT_EQ(raised, 1);

    rt.Runtime().LoadScene("Next");
    rt.Frames(1);
    ASSERT_EQ(rt.Scene().Name(), "Next");
    EXPECT_EQ(TROX::TROXLibs::Live(), holder);
    EXPECT_EQ(&holder->GetScene(), &rt.Scene());
    // The two roots are Own and the carried holder; Child is no root because it stays beneath the
    // holder.
    ASSERT_EQ(rt.Scene().Roots().size(), 2u);
    EXPECT_EQ(rt.Scene().Roots().back(), &holder->GetNode());  // drawn above the new scene
    EXPECT_NE(holder->GetNode().FindChild("Child"), nullptr);
    EXPECT_EQ(raised, 1);  // carried over, not enabled again
}

TEST(TROXLibs, ASecondHolderDestroysItsOwnNodeAndRaisesNothing) {
    testing_support::HeadlessRuntime rt;
    int first = 0, second = 0;
    TROX::TROXLibs* holder = BuildHolder(rt.Scene(), first);
    TROX::TROXLibs* newcomer = BuildHolder(rt.Scene(), second);
    EXPECT_TRUE(newcomer->GetNode().IsDestroyed());
    EXPECT_EQ(second, 0);
    EXPECT_EQ(TROX::TROXLibs::Live(), holder);
}
