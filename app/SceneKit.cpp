/*
 * Builds scene nodes that arrive named, placed and sized, then attaches an image or a text
 * component where one is wanted. Images and labels start from the same node call, and a panel is
 * an image with a tint. Sprite names become ids through the runtime's sprite table, which is
 * reached from the scene the kit was given.
 */
#include "app/SceneKit.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace GAME {

engine::Node* SceneKit::Node(std::string_view name, engine::Node* parent, engine::Vec3 position,
                             engine::Vec2 size) {
    engine::Node* node = scene.CreateNode(std::string(name), parent);
    node->SetLocalPosition(position);
    node->SetSize(size);
    return node;
}

// Returns the component, not the node it was added to.
engine::Image* SceneKit::Image(std::string_view name, engine::Node* parent, std::string_view sprite,
                               engine::Vec3 position, engine::Vec2 size) {
    auto* image = Node(name, parent, position, size)->AddComponent<engine::Image>();
    image->SetSprite(Sprite(sprite));
    return image;
}

// Uses the sprite named "white" and leaves the look to `color`, so panels depend on that name
// being in the sprite table.
engine::Image* SceneKit::Panel(std::string_view name, engine::Node* parent, engine::Color color,
                               engine::Vec3 position, engine::Vec2 size) {
    engine::Image* image = Image(name, parent, "white", position, size);
    image->SetColor(color);
    return image;
}

engine::Text* SceneKit::Label(std::string_view name, engine::Node* parent, std::string_view text,
                              engine::Vec3 position, engine::Vec2 size, float fontSize,
                              engine::Color color) {
    auto* label = Node(name, parent, position, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

// The eight names are looked up again on each call, so a renamed icon sprite has to be renamed
// here too.
BonusIcons SceneKit::Icons() {
    BonusIcons icons;
    icons.x2SpriteFrame = Sprite("icon_x2");
    icons.x3SpriteFrame = Sprite("icon_x3");
    icons.x4SpriteFrame = Sprite("icon_x4");
    icons.score5SpriteFrame = Sprite("icon_score5");
    icons.score10SpriteFrame = Sprite("icon_score10");
    icons.score15SpriteFrame = Sprite("icon_score15");
    icons.score20SpriteFrame = Sprite("icon_score20");
    icons.upSpriteFrame = Sprite("icon_up");
    return icons;
}

int SceneKit::Sprite(std::string_view name) {
    return scene.GetRuntime().Sprites().Id(name);
}

}  // namespace GAME
