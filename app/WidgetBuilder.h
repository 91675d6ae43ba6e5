#pragma once

#include <string_view>
#include <utility>

#include "app/ClickBinding.h"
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

// What a button shows and does. The icon and the label are optional; with both, the icon leads.
struct ButtonOptions {
    std::string_view name;
    std::string_view sprite;
    std::string_view icon = {};
    std::string_view label = {};
    engine::Vec3 position = {};
    engine::Vec2 size = {300, 100};  // a wide button
    ClickBinding click;
};

// A round button that shows one of two faces (music on and off, ...).
struct ToggleOptions {
    std::string_view name;
    std::string_view iconOn;
    std::string_view iconOff;
    engine::Vec3 position = {};
    ClickBinding click;
};

// The three handlers of a SwitchesView's music, sound and rate buttons.
struct SwitchClicks {
    ClickBinding music;
    ClickBinding sound;
    ClickBinding rate;
};

// A line of text of a given font size in a box.
struct TextOptions {
    std::string_view name;
    std::string_view text;
    engine::Vec3 position = {};
    engine::Vec2 size = {};
    float fontSize = 30;
};

// A hidden full-screen form: its name, the title on its header, the size of its panel.
struct FormOptions {
    std::string_view name;
    std::string_view title;
    engine::Vec2 size;
};

// The pieces the menu and the forms are made of: buttons with press feedback, toggle buttons
// with two faces, and form frames (a dimmed screen, a wooden panel, a header).
class WidgetBuilder {
  public:
    static constexpr engine::Color INK = engine::Color::FromRgb(0x3A2314);
    static constexpr engine::Color OUTLINE = engine::Color::FromRgb(0x3A2314, 0.9f);
    static constexpr engine::Color CARD = engine::Color::FromRgb(0xFFF3D9);
    static constexpr engine::Vec2 ROUND{110, 110};

    static engine::Button* Button(SceneKit& kit, engine::Node* parent, ButtonOptions options);
    // Returns the on face and the off face.
    static std::pair<engine::Node*, engine::Node*> Toggle(SceneKit& kit, engine::Node* parent,
                                                          ToggleOptions options);
    // The music, sound and rate buttons of a view, in a row at height y.
    static void SwitchButtons(SceneKit& kit, engine::Node* parent, SwitchesView& view,
                              SwitchClicks clicks, float y);
    // A form that blocks what lies below; returns the form node and its panel.
    static std::pair<engine::Node*, engine::Node*> Form(SceneKit& kit, engine::Node* parent,
                                                        FormOptions options);
    // Dark text on a panel.
    static engine::Text* PanelText(SceneKit& kit, engine::Node* parent, TextOptions options);
    // A white label with a dark outline, readable on any background.
    static engine::Text* Title(SceneKit& kit, engine::Node* parent, TextOptions options);
    // A native ad slot: its placeholder and the (empty) layout an ad would fill.
    static GoogleAdsNaiveItem* AdSlot(SceneKit& kit, engine::Node* parent, engine::Vec3 position,
                                      engine::Vec2 size);
    // A full-screen dark layer that takes every touch.
    static engine::Node* Dim(SceneKit& kit, engine::Node* parent, float alpha);
};

}  // namespace GAME

// The switch buttons' handlers, named after the class that shows them: GAME_SWITCH_CLICKS(
// PauseForm, form) binds "PauseForm.OnMusicClick", "PauseForm.OnSoundClick" and
// "PauseForm.OnRateClick".
#define GAME_SWITCH_CLICKS(Class, object)                                                 \
    ::GAME::SwitchClicks {                                                                \
        GAME_CLICK(Class, OnMusicClick, object), GAME_CLICK(Class, OnSoundClick, object), \
            GAME_CLICK(Class, OnRateClick, object)                                        \
    }
