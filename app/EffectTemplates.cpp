/*
 * Builds the node trees for the play effects and the animated hand. The effect makers return a
 * parentless root whose component already holds pointers to its picture, label or pieces; where
 * the effect is a single picture or text, that element's own node is the root. MakeHand differs:
 * it hangs its figure under a given parent, ties three pictures to bones and writes the keyframes
 * in code before starting the idle movement.
 */
#include "app/EffectTemplates.h"

#include <string>
#include <vector>

#include "app/SceneKit.h"
#include "core/BallBonusFall.h"
#include "core/BallExplose.h"
#include "core/BallExplosePiece.h"
#include "core/BallFall.h"
#include "core/BallX.h"
#include "core/PlayerChat.h"
#include "core/Score.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"

namespace GAME {

namespace {

constexpr engine::Vec2 EGG_SIZE{66, 70};
constexpr int COLOURS = 6;
constexpr int PIECES_PER_BURST = 8;
constexpr int PIECE_SHAPES = 3;

// Sprite ids of prefix0 ... prefix<count - 1>.
std::vector<int> Sprites(SceneKit& kit, const std::string& prefix, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(kit.Sprite(prefix + std::to_string(i)));
    return ids;
}

}  // namespace

engine::Node* EffectTemplates::MakeBallExplose(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = kit.Node("BallExplose", nullptr, {}, EGG_SIZE);
    auto* burst = node->AddComponent<BallExplose>();
    burst->eggNode = &kit.Image("Egg", node, "burst_core", {}, {80, 80})->GetNode();
    // The 18 piece sprites are looked up once here and copied into the eight pieces; asking inside
    // the piece loop would take 144 lookups.
    std::vector<int> sets[COLOURS];
    for (int c = 0; c < COLOURS; ++c)
        sets[c] = Sprites(kit, "piece_" + std::to_string(c) + "_", PIECE_SHAPES);
    for (int i = 0; i < PIECES_PER_BURST; ++i) {
        engine::Image* image = kit.Image("Piece", node, "piece_0_0", {}, {30, 30});
        auto* piece = image->GetNode().AddComponent<BallExplosePiece>();
        piece->pieceSprite = image;
        // The fields count from one and the sprites from zero: colour 0 goes to
        // piece1SpriteFrames, colour 5 to piece6SpriteFrames. The order in this table is what
        // joins a colour to its shapes.
        std::vector<int>* own[COLOURS] = {&piece->piece1SpriteFrames, &piece->piece2SpriteFrames,
                                          &piece->piece3SpriteFrames, &piece->piece4SpriteFrames,
                                          &piece->piece5SpriteFrames, &piece->piece6SpriteFrames};
        for (int c = 0; c < COLOURS; ++c)
            *own[c] = sets[c];
        burst->listBallExplosePiece.push_back(piece);
    }
    return node;
}

engine::Node* EffectTemplates::MakeBallFall(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Image* image = kit.Image("BallFall", nullptr, "egg_0", {}, EGG_SIZE);
    auto* fall = image->GetNode().AddComponent<BallFall>();
    fall->ballSprite = image;
    fall->ballSpriteFrames = Sprites(kit, "egg_", COLOURS);
    return &image->GetNode();
}

engine::Node* EffectTemplates::MakeBallBonusFall(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Image* image = kit.Image("BallBonusFall", nullptr, "icon_x2", {}, {48, 48});
    auto* fall = image->GetNode().AddComponent<BallBonusFall>();
    fall->typeSprite = image;
    fall->icons = kit.Icons();
    return &image->GetNode();
}

engine::Node* EffectTemplates::MakeScore(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Text* label = kit.Label("Score", nullptr, "", {}, {240, 50}, 34, {1, 0.95f, 0.55f, 1});
    label->SetBold(true);
    label->SetOutline({0.35f, 0.15f, 0.02f, 1}, 3);
    label->GetNode().AddComponent<Score>()->scoreLabel = label;
    return &label->GetNode();
}

engine::Node* EffectTemplates::MakePlayerChat(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = &kit.Image("PlayerChat", nullptr, "chat_bubble", {}, {200, 96})->GetNode();
    engine::Text* label =
        kit.Label("Label", node, "", {0, 6, 0}, {190, 60}, 30, {0.35f, 0.2f, 0.1f, 1});
    label->SetBold(true);
    node->AddComponent<PlayerChat>()->chatLabel = label;
    return node;
}

engine::Node* EffectTemplates::MakeBallX(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = &kit.Image("BallX", nullptr, "badge_x", {}, {76, 76})->GetNode();
    auto* badge = node->AddComponent<BallX>();
    badge->xLabel = kit.Label("Label", node, "x2", {}, {76, 40}, 30);
    // The badge reaches 38 below its centre and the bar 5 above its own, so at -44 the bar starts
    // 1 unit under the badge, if both are placed by their centres.
    badge->timeProgressBar = kit.Image("Bar", node, "bar_fill", {0, -44, 0}, {70, 10});
    return node;
}

}  // namespace GAME

namespace GAME {

engine::SkeletonAnimation* EffectTemplates::MakeHand(engine::Scene& scene, engine::Node* parent,
                                                     engine::Vec3 position) {
    using Channel = engine::SkeletonAnimation::Channel;
    SceneKit kit(scene);
    engine::Node* hand = kit.Node("Hand", parent, position);
    auto* skeleton = hand->AddComponent<engine::SkeletonAnimation>();
    engine::Node* arm = &kit.Image("Arm", hand, "hand_arm", {0, -70, 0}, {90, 160})->GetNode();
    engine::Node* palm = &kit.Image("Palm", hand, "hand_palm", {0, 10, 0}, {110, 90})->GetNode();
    // The thumb turns about its base.
    engine::Node* thumb =
        &kit.Image("Thumb", hand, "hand_thumb", {-46, -14, 0}, {40, 56})->GetNode();
    thumb->SetPivot({0.5f, 0});
    // AddBone returns the number by which the curves below name a part, so the bones have to exist
    // before the curves are written.
    const int armBone = skeleton->AddBone(arm);
    const int palmBone = skeleton->AddBone(palm);
    const int thumbBone = skeleton->AddBone(thumb);

    // Each pair is a time and a value. The curves begin and end on the same value, so a repeat
    // joins without a jump. The arm has no curve in this animation.
    engine::SkeletonAnimation::Animation& run = skeleton->AddAnimation("run", 0.2f);
    engine::SkeletonAnimation::AddCurve(run, thumbBone, Channel::Rotation,
                                        {{0, 0}, {0.05f, -16}, {0.1f, 0}, {0.15f, 10}, {0.2f, 0}});
    // The palm turns at the same moments as the thumb but less, 6 against 16 one way and 6 against
    // 10 the other. Its dip is deepest at 0.1, when both turns are back at 0.
    engine::SkeletonAnimation::AddCurve(run, palmBone, Channel::Rotation,
                                        {{0, 0}, {0.05f, -6}, {0.1f, 0}, {0.15f, 6}, {0.2f, 0}});
    engine::SkeletonAnimation::AddCurve(run, palmBone, Channel::Y, {{0, 0}, {0.1f, -4}, {0.2f, 0}});

    // The run reference is not used after this point, so it does not matter whether adding a
    // second animation moves the first in memory.
    engine::SkeletonAnimation::Animation& idle = skeleton->AddAnimation("idle", 2.4f);
    engine::SkeletonAnimation::AddCurve(idle, armBone, Channel::Y, {{0, 0}, {1.2f, 3}, {2.4f, 0}});
    engine::SkeletonAnimation::AddCurve(idle, palmBone, Channel::Y, {{0, 0}, {1.2f, 4}, {2.4f, 0}});
    // The turn peaks at 0.6 and 1.8 while the rise peaks at 1.2, so the palm sways and lifts out
    // of step.
    engine::SkeletonAnimation::AddCurve(idle, palmBone, Channel::Rotation,
                                        {{0, 0}, {0.6f, 2}, {1.8f, -2}, {2.4f, 0}});
    engine::SkeletonAnimation::AddCurve(idle, thumbBone, Channel::Rotation,
                                        {{0, 0}, {1.2f, 5}, {2.4f, 0}});
    // The animation is chosen by name, so this comes after idle has been added and filled.
    skeleton->SetAnimation(0, "idle", true);
    return skeleton;
}

}  // namespace GAME
