/*
 * Checks that Scene::Render draws what is switched on, in tree order and in the right place, while
 * the tree keeps changing. DrawLog takes the renderer's place and turns a frame's calls into text
 * that can be compared whole, keeping each sprite's world matrix besides. One test follows a fixed
 * chain of changes with written results; the other makes random changes and compares with what
 * Scene::Walk and WorldMatrix give for the same tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/HeadlessRuntime.h"

using engine::Node;

namespace {

// Writes down what a frame draws: each sprite by its id (with its alpha), clips as brackets.
class DrawLog : public engine::Renderer {
  public:
    std::string drawn;
    std::vector<engine::Transform2D> worlds;  // of the sprites, in order

    void BeginFrame(const engine::Camera&) override {
        // Both are emptied here, so they describe the last frame only, with worlds in the order of
        // the sprites in drawn.
        drawn.clear();
        worlds.clear();
    }
    void DrawSprite(const engine::SpriteDraw& draw) override {
        worlds.push_back(draw.world);
        drawn += std::to_string(draw.sprite);
        // An alpha of 0.5 gives @50. Opaque sprites get no suffix, and the random test counts on
        // that in its expected text.
        if (draw.color.a < 1)
            drawn += "@" + std::to_string(int(draw.color.a * 100));
        drawn += " ";
    }
    void DrawText(const engine::TextDraw&) override { drawn += "text "; }
    void PushClip(const engine::WorldRect&) override { drawn += "[ "; }
    void PopClip() override { drawn += "] "; }
    void EndFrame() override {}
};

engine::Image* AddImage(Node* node, int sprite) {
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // Opaque, so that an alpha under 1 in the log comes from a group.
    image->SetColor({1, 1, 1, 1});
    return image;
}

}  // namespace

TEST(SceneDrawing, WhatIsSwitchedOnDrawsInTreeOrderAsTheTreeAndItsGraphicsChange) {
    testing_support::HeadlessRuntime headless;
    engine::Scene& scene = headless.Scene();
    DrawLog log;
    auto frame = [&] {
        scene.Render(log, headless.Runtime().GetCamera());
        return log.drawn;
    };
    Node* root = scene.CreateNode("root");
    AddImage(root, 1);
    Node* panel = scene.CreateNode("panel", root);  // draws nothing itself
    Node* masked = scene.CreateNode("masked", panel);
    masked->AddComponent<engine::RectMask>();
    Node* inside = scene.CreateNode("inside", masked);
    engine::Image* insideImage = AddImage(inside, 2);
    Node* faded = scene.CreateNode("faded", root);
    // The image under this node keeps its own alpha of 1; the group's 0.5 reaches it and shows as
    // 3@50.
    faded->SetGroupAlpha(0.5f);
    AddImage(scene.CreateNode("below", faded), 3);
    EXPECT_EQ(frame(), "1 [ 2 ] 3@50 ");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* drawn;
    };
    // The steps build on each other. The panel stays off after the third, so masked shows again
    // only because it moves out to faded, where its sprite takes the group's alpha. The brackets
    // remain after the last step because the mask outlives its child.
    const Step steps[] = {
        {"a graphic switched off", [&] { insideImage->SetEnabled(false); }, "1 [ ] 3@50 "},
        {"and on again", [&] { insideImage->SetEnabled(true); }, "1 [ 2 ] 3@50 "},
        {"a node switched off hides its subtree", [&] { panel->SetActiveFlag(false); }, "1 3@50 "},
        {"a graphic added to a node that drew nothing", [&] { AddImage(faded, 4); },
         "1 4@50 3@50 "},
        {"a subtree moved under another", [&] { masked->SetParent(faded); },
         "1 4@50 3@50 [ 2@50 ] "},
        {"a destroyed node", [&] { inside->Destroy(); }, "1 4@50 3@50 [ ] "},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(frame(), step.drawn) << step.what;
    }
}

// The walk works out each node's world matrix from its parent's on the way down: after any
// change of the tree or of its graphics, each draws where its own chain of parents puts it. A
// pool's worth of children under one parent, more than the walk keeps bits for, so that
// siblings move down across that limit as others leave.
TEST(SceneDrawing, AfterAnyMixOfMovesSwitchesAndDestroysWhatIsOnDrawsInTreeOrderAndPlace) {
    testing_support::HeadlessRuntime headless;
    engine::Scene& scene = headless.Scene();
    DrawLog log;
    std::vector<Node*> live;
    int created = 0;
    // Sprite ids count up from 1 and also set the placement: id 9 stands at (20, -80), turned by
    // 30, at scale 1.
    auto create = [&](Node* parent) {
        Node* node = scene.CreateNode("n", parent);
        AddImage(node, ++created);
        node->SetLocalPosition({float(created % 7) * 10, float(created % 5) * -20, 0});
        node->SetLocalRotation(float(created % 4) * 30);
        node->SetLocalScale(1 + float(created % 3) * 0.25f);
        live.push_back(node);
    };
    // The first two are roots. Nodes 2 to 89 are 88 children of live[1], and 90 to 99 hang one
    // level deeper, under live[22] to live[24].
    for (int i = 0; i < 100; ++i)
        create(i < 2 ? nullptr : live[i < 90 ? 1 : i / 4]);
    // The seed is fixed, so a failing frame fails again on the next run.
    std::mt19937 random(11);
    auto pick = [&] { return live[random() % live.size()]; };
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = int(random() % 6); i > 0; --i) {
            switch (random() % 8) {
                case 0:
                    // One time in five the node moves to the top level. The outcome is read from
                    // the tree afterwards, so the test needs no rules of its own for moves.
                    pick()->SetParent(random() % 5 ? pick() : nullptr, random() % 2);
                    break;
                case 1:
                case 2: {
                    Node* node = pick();
                    node->SetActiveFlag(!node->ActiveFlag());
                    break;
                }
                case 3: {
                    // create gives every node an image, so the list is not empty and the remainder
                    // is defined.
                    const auto& images = pick()->Components();
                    auto* image = images[random() % images.size()].get();
                    image->SetEnabled(!image->Enabled());
                    break;
                }
                case 4:
                    if (random() % 4 == 0)
                        AddImage(pick(), ++created);
                    else
                        create(random() % 5 ? pick() : nullptr);
                    break;
                case 5: {
                    // Turned, or back to none (of either sign).
                    static constexpr float TURNS[] = {0, -0.0f, 45, -90};
                    pick()->SetLocalRotation(TURNS[random() % 4]);
                    break;
                }
                default:
                    if (live.size() > 10)
                        pick()->Destroy();
                    break;
            }
            // Done after each change and not once a frame, so that the next pick cannot return a
            // destroyed node.
            std::erase_if(live, [](const Node* node) { return node->IsDestroyed(); });
        }
        std::string expected;
        std::vector<engine::Transform2D> worlds;
        scene.Walk(
            [&](Node* node) {
                for (const auto& component : node->Components()) {
                    if (!component->Enabled())
                        continue;
                    // The cast holds because images are the only components this test adds.
                    const auto* image = static_cast<const engine::Image*>(component.get());
                    expected += std::to_string(image->Sprite()) + " ";
                    worlds.push_back(node->WorldMatrix());
                }
            },
            true);
        scene.Render(log, headless.Runtime().GetCamera());
        // Equal text also means equally many sprites, so log.worlds has an entry for every index
        // used below.
        ASSERT_EQ(log.drawn, expected) << "frame " << frame;
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            const engine::Transform2D &want = worlds[i], &got = log.worlds[i];
            // The tolerance grows with the expected value: 0.001 at 0 and about 0.2 at 200.
            for (const auto& [a, b] :
                 {std::pair{want.a, got.a}, {want.b, got.b}, {want.tx, got.tx}, {want.ty, got.ty}})
                ASSERT_NEAR(a, b, 1e-3f * (1 + std::abs(a))) << "frame " << frame << ", draw " << i;
        }
        // This comes after the drawing, so the changes have to show without a runtime frame in
        // between.
        headless.Frames(1);
    }
}
