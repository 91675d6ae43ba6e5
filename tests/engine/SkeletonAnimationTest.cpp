/*
 * Steps a small skeleton through time in a headless runtime and checks the local rotation and
 * position its animations give the nodes. The fixture sets rest values other than zero, so a sum
 * such as 5 + 20 tells a curve value added to rest from one that replaces it. Each test puts
 * animations on numbered tracks, advances by quarter seconds and reads the nodes back. Some
 * expectations follow a track change with no frame between, so the pose has to change within that
 * call.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "support/HeadlessRuntime.h"

using engine::SkeletonAnimation;
using Channel = SkeletonAnimation::Channel;

namespace {

// A two-bone figure: "wave" turns the arm 0 -> 40 -> 0 over 1 s and lifts the hand by 10;
// "hold" keeps the arm at -20.
struct Skeleton : ::testing::Test {
    testing_support::HeadlessRuntime rt;
    engine::Node* root = rt.Scene().CreateNode("figure");
    engine::Node* arm = rt.Scene().CreateNode("arm", root);
    engine::Node* hand = rt.Scene().CreateNode("hand", root);
    SkeletonAnimation* skeleton = root->AddComponent<SkeletonAnimation>();

    void SetUp() override {
        arm->SetLocalRotation(5);
        hand->SetLocalPosition({3, 50, 1});
        const int armBone = skeleton->AddBone(arm);
        const int handBone = skeleton->AddBone(hand);
        SkeletonAnimation::Animation& wave = skeleton->AddAnimation("wave", 1);
        // Keys are {time, value} pairs with straight lines between them: at 0.25 s the arm is
        // halfway from 0 to 40, which gives 20.
        SkeletonAnimation::AddCurve(wave, armBone, Channel::Rotation, {{0, 0}, {0.5f, 40}, {1, 0}});
        SkeletonAnimation::AddCurve(wave, handBone, Channel::Y, {{0, 0}, {1, 10}});
        SkeletonAnimation::AddCurve(skeleton->AddAnimation("hold", 1), armBone, Channel::Rotation,
                                    {{0, -20}});
    }
    // Runs frames of 1/4 s.
    void Quarters(int n) { rt.Frames(n, 0.25f); }
};

}  // namespace

TEST_F(Skeleton, ALoopingAnimationMovesBonesFromTheirRestPoseAndWrapsAround) {
    skeleton->SetAnimation(0, "wave", true);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5);
    Quarters(1);
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5 + 20);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 50 + 2.5f);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, 3) << "channels the curves leave alone keep rest";
    Quarters(1);
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5 + 40);
    Quarters(3);  // 1.25 s: a quarter into the second loop
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5 + 20);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 50 + 2.5f);
}

TEST_F(Skeleton, AOneShotAnimationHoldsItsLastPose) {
    skeleton->SetAnimation(0, "wave", false);
    // 1.5 s runs past the 1 s end, where the last keys are rotation 0 and Y 10, hence 5 and 60.
    Quarters(6);
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 60);
}

TEST_F(Skeleton, SettingAnAnimationRestartsItAndAnUnknownNameReturnsTheBonesToRest) {
    skeleton->SetAnimation(0, "wave", true);
    Quarters(1);
    // Setting the same name again goes back to time 0 and poses the arm at once, from 25 to 5.
    skeleton->SetAnimation(0, "wave", true);
    EXPECT_FLOAT_EQ(skeleton->TrackTime(0), 0);
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5);
    Quarters(1);
    skeleton->SetAnimation(0, "no such", true);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5);
    EXPECT_EQ(hand->LocalPosition(), (engine::Vec3{3, 50, 1}));
}

TEST_F(Skeleton, AHigherTrackOverridesTheChannelsItAnimates) {
    skeleton->SetAnimation(0, "wave", true);
    skeleton->SetAnimation(1, "hold", true);
    Quarters(1);
    // The higher track replaces the value below instead of adding to it: 5 - 20, not 5 + 20 - 20.
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5 - 20);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 52.5f) << "the lower track still moves the hand";
    skeleton->ClearTrack(1);
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 5 + 20);
}
