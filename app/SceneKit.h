#pragma once

#include <string_view>

#include "core/BonusIcons.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
class Image;
class Node;
class Scene;
class Text;
}  // namespace engine

namespace GAME {

// Shorthands for laying out scene content: nodes, images and labels in the design canvas.
class SceneKit {
  public:
    explicit SceneKit(engine::Scene& scene) : scene(scene) {}

    engine::Node* Node(std::string_view name, engine::Node* parent, engine::Vec3 position = {},
                       engine::Vec2 size = {100, 100});
    engine::Image* Image(std::string_view name, engine::Node* parent, std::string_view sprite,
                         engine::Vec3 position, engine::Vec2 size);
    // A plain tinted rectangle.
    engine::Image* Panel(std::string_view name, engine::Node* parent, engine::Color color,
                         engine::Vec3 position, engine::Vec2 size);
    engine::Text* Label(std::string_view name, engine::Node* parent, std::string_view text,
                        engine::Vec3 position, engine::Vec2 size, float fontSize,
                        engine::Color color = {1, 1, 1, 1});
    int Sprite(std::string_view name);
    // The icons of the bonus types, as every ball and bonus template shows them.
    BonusIcons Icons();
    engine::Scene& GetScene() { return scene; }

  private:
    engine::Scene& scene;
};

}  // namespace GAME
