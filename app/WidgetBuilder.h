#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace GAME {

class GoogleAdsNaiveItem;
class SceneKit;
class SwitchesView;

// The pieces the menu and the forms are made of: buttons with press feedback, toggle buttons
// with two faces, and form frames (a dimmed screen, a wooden panel, a header).
class WidgetBuilder {
  public:
    static constexpr engine::Color INK = engine::Color::FromRgb(0x3A2314);
    static constexpr engine::Color OUTLINE = engine::Color::FromRgb(0x3A2314, 0.9f);
    static constexpr engine::Vec2 WIDE{300, 100};
    static constexpr engine::Vec2 ROUND{110, 110};

    // A button bound to `handler`, with an icon and a label where given (either may be empty).
    static engine::Button* Button(SceneKit& kit, engine::Node* parent, std::string_view name,
                                  std::string_view sprite, std::string_view icon,
                                  std::string_view label, engine::Vec3 position, engine::Vec2 size,
                                  std::string_view handler, std::function<void()> onClick);
    // A round button that shows one of two faces; returns the on face and the off face.
    static std::pair<engine::Node*, engine::Node*> Toggle(
        SceneKit& kit, engine::Node* parent, std::string_view name, std::string_view iconOn,
        std::string_view iconOff, engine::Vec3 position, std::string_view handler,
        std::function<void()> onClick);
    // The music, sound and rate buttons of a view, in a row at height y; their handlers are
    // named after `owner`.
    static void SwitchButtons(SceneKit& kit, engine::Node* parent, SwitchesView& view,
                              std::string_view owner, float y);
    // A hidden full-screen form that blocks what lies below; returns the form node and its panel.
    static std::pair<engine::Node*, engine::Node*> Form(SceneKit& kit, engine::Node* parent,
                                                        std::string_view name,
                                                        std::string_view title, engine::Vec2 size);
    // Dark text on a panel.
    static engine::Text* PanelText(SceneKit& kit, engine::Node* parent, std::string_view name,
                                   std::string_view text, engine::Vec3 position, engine::Vec2 size,
                                   float fontSize);
    // A white label with a dark outline, readable on any background.
    static engine::Text* Title(SceneKit& kit, engine::Node* parent, std::string_view name,
                               std::string_view text, engine::Vec3 position, engine::Vec2 size,
                               float fontSize);
    // A native ad slot: its placeholder and the (empty) layout an ad would fill.
    static GoogleAdsNaiveItem* AdSlot(SceneKit& kit, engine::Node* parent, engine::Vec3 position,
                                      engine::Vec2 size);
    // A full-screen dark layer that takes every touch.
    static engine::Node* Dim(SceneKit& kit, engine::Node* parent, float alpha);
};

}  // namespace GAME
