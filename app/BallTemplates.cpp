/*
 * Builds the node trees that serve as patterns for three kinds of ball. Each starts from a
 * parentless root of egg size, puts one ball component on it, adds the pictures as children and
 * gives the component pointers to them, with sprite ids looked up by name. The caller gets the
 * root back.
 */
#include "app/BallTemplates.h"

#include <string>

#include "app/SceneKit.h"
#include "core/Ball.h"
#include "core/BallNew.h"
#include "core/BallShoot.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace GAME {

namespace {

constexpr engine::Vec2 EGG_SIZE{66, 70};
constexpr engine::Vec2 ICON_SIZE{40, 40};
constexpr int COLOURS = 6;

// Entry c is the sprite named prefix plus c, so "egg_" yields egg_0 to egg_5, and the position in
// the list is the colour number.
std::vector<int> Frames(SceneKit& kit, const char* prefix) {
    std::vector<int> frames;
    for (int c = 0; c < COLOURS; ++c)
        frames.push_back(kit.Sprite(prefix + std::to_string(c)));
    return frames;
}

}  // namespace

engine::Node* BallTemplates::MakeBall(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = kit.Node("Ball", nullptr, {}, EGG_SIZE);
    auto* ball = node->AddComponent<Ball>();
    ball->ballSprite = kit.Image("Egg", node, "egg_0", {}, EGG_SIZE);
    ball->ballSprite->GetNode().AddAlphaGroup();
    ball->ballSpriteFrames = Frames(kit, "egg_");
    ball->typeSprite = kit.Image("Type", node, "icon_x2", {0, -2, 0}, ICON_SIZE);
    ball->bomNode = &kit.Image("Bom", node, "bomb", {}, EGG_SIZE)->GetNode();
    ball->icons = kit.Icons();
    return node;
}

engine::Node* BallTemplates::MakeBallShoot(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = kit.Node("BallShoot", nullptr, {}, EGG_SIZE);
    auto* ball = node->AddComponent<BallShoot>();
    ball->ballSprite = kit.Image("Egg", node, "egg_0", {}, EGG_SIZE);
    ball->ballSpriteFrames = Frames(kit, "egg_");
    ball->ballHighScoreSprite = kit.Image("EggGlow", node, "egg_glow_0", {}, EGG_SIZE);
    // The glowing set runs in the same colour order as the plain one, so one index fits both
    // lists.
    ball->ballHighLightSpriteFrames = Frames(kit, "egg_glow_");
    ball->typeSprite = kit.Image("Type", node, "icon_x2", {0, -2, 0}, ICON_SIZE);
    ball->bomNode = &kit.Image("Bom", node, "bomb", {}, EGG_SIZE)->GetNode();
    ball->icons = kit.Icons();
    return node;
}

engine::Node* BallTemplates::MakeBallNew(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* node = kit.Node("BallNew", nullptr, {}, EGG_SIZE);
    auto* ball = node->AddComponent<BallNew>();
    // This ball is given the glowing pictures as its ordinary frames; egg_glow_3 is just the
    // picture it starts with.
    ball->ballSprite = kit.Image("Egg", node, "egg_glow_3", {}, EGG_SIZE);
    ball->ballSpriteFrames = Frames(kit, "egg_glow_");
    return node;
}

}  // namespace GAME
