#include "app/WidgetBuilder.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "ads/GoogleAdsNaiveItem.h"
#include "app/SceneKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/ButtonScaleEffect.h"
#include "screens/SwitchesView.h"

namespace GAME {

namespace {

constexpr engine::Vec2 FULL_SCREEN{720, 1280};
constexpr float ICON_SHARE = 0.55f;    // of the button's height
constexpr float LABEL_SHARE = 0.36f;   // the label's largest size, of the button's height
constexpr float SWITCH_GAP = 150;      // between the centres of the switch buttons
constexpr float CAPITAL_WIDTH = 0.8f;  // of the font size: a bold capital (0.74) and the outline

}  // namespace

engine::Button* WidgetBuilder::Button(SceneKit& kit, engine::Node* parent, std::string_view name,
                                      std::string_view sprite, std::string_view icon,
                                      std::string_view label, engine::Vec3 position,
                                      engine::Vec2 size, std::string_view handler,
                                      std::function<void()> onClick) {
    engine::Image* face = kit.Image(name, parent, sprite, position, size);
    face->SetRaycastTarget(true);
    engine::Node* node = &face->GetNode();
    const float iconSize = size.y * ICON_SHARE;
    // Alone the icon sits in the middle; with a label it leads, and the label takes the rest.
    float left = -size.x * 0.5f + size.y * 0.2f;
    if (!icon.empty()) {
        const float iconX = label.empty() ? 0 : left + iconSize * 0.5f;
        kit.Image("Icon", node, icon, {iconX, 4, 0}, {iconSize, iconSize});
        left += iconSize + size.y * 0.1f;
    }
    if (!label.empty()) {
        const float right = size.x * 0.5f - size.y * 0.2f;
        const float width = right - left;
        const float fontSize =
            std::min(size.y * LABEL_SHARE, width / (CAPITAL_WIDTH * float(label.size())));
        Title(kit, node, "Label", label, {(left + right) * 0.5f, 4, 0}, {width, size.y * 0.6f},
              fontSize);
    }
    auto* button = node->AddComponent<engine::Button>();
    button->Bind(handler, std::move(onClick));
    node->AddComponent<TROX::ButtonScaleEffect>();
    return button;
}

std::pair<engine::Node*, engine::Node*> WidgetBuilder::Toggle(
    SceneKit& kit, engine::Node* parent, std::string_view name, std::string_view iconOn,
    std::string_view iconOff, engine::Vec3 position, std::string_view handler,
    std::function<void()> onClick) {
    engine::Button* button = Button(kit, parent, name, "button_round_blue", "", "", position, ROUND,
                                    handler, std::move(onClick));
    engine::Node* node = &button->GetNode();
    const engine::Vec2 icon = ROUND * ICON_SHARE;
    engine::Node* on = &kit.Image("On", node, iconOn, {0, 4, 0}, icon)->GetNode();
    engine::Node* off = &kit.Image("Off", node, iconOff, {0, 4, 0}, icon)->GetNode();
    off->SetActiveFlag(false);
    return {on, off};
}

void WidgetBuilder::SwitchButtons(SceneKit& kit, engine::Node* parent, SwitchesView& view,
                                  std::string_view owner, float y) {
    const std::string prefix = std::string(owner) + ".";
    std::tie(view.musicOnNode, view.musicOffNode) =
        Toggle(kit, parent, "Music", "icon_music_on", "icon_music_off", {-SWITCH_GAP, y, 0},
               prefix + "OnMusicClick", [&view] { view.OnMusicClick(); });
    std::tie(view.soundOnNode, view.soundOffNode) =
        Toggle(kit, parent, "Sound", "icon_sound_on", "icon_sound_off", {0, y, 0},
               prefix + "OnSoundClick", [&view] { view.OnSoundClick(); });
    Button(kit, parent, "Rate", "button_round_orange", "icon_rate", "", {SWITCH_GAP, y, 0}, ROUND,
           prefix + "OnRateClick", [&view] { view.OnRateClick(); });
}

std::pair<engine::Node*, engine::Node*> WidgetBuilder::Form(SceneKit& kit, engine::Node* parent,
                                                            std::string_view name,
                                                            std::string_view title,
                                                            engine::Vec2 size) {
    engine::Node* form = kit.Node(name, parent, {}, FULL_SCREEN);
    form->SetActiveFlag(false);
    Dim(kit, form, 0.62f);
    engine::Node* panel = &kit.Image("Panel", form, "panel", {}, size)->GetNode();
    engine::Node* header =
        &kit.Image("Header", panel, "panel_header", {0, size.y * 0.5f - 10, 0}, {440, 100})
             ->GetNode();
    Title(kit, header, "Title", title, {0, 6, 0}, {400, 70}, 44);
    return {form, panel};
}

engine::Text* WidgetBuilder::PanelText(SceneKit& kit, engine::Node* parent, std::string_view name,
                                       std::string_view text, engine::Vec3 position,
                                       engine::Vec2 size, float fontSize) {
    engine::Text* label = kit.Label(name, parent, text, position, size, fontSize, INK);
    label->SetBold(true);
    return label;
}

engine::Text* WidgetBuilder::Title(SceneKit& kit, engine::Node* parent, std::string_view name,
                                   std::string_view text, engine::Vec3 position, engine::Vec2 size,
                                   float fontSize) {
    engine::Text* label = kit.Label(name, parent, text, position, size, fontSize);
    label->SetBold(true);
    label->SetOutline(OUTLINE, fontSize * 0.08f);
    return label;
}

GoogleAdsNaiveItem* WidgetBuilder::AdSlot(SceneKit& kit, engine::Node* parent,
                                          engine::Vec3 position, engine::Vec2 size) {
    engine::Node* node = kit.Node("AdSlot", parent, position, size);
    auto* slot = node->AddComponent<GoogleAdsNaiveItem>();
    slot->loadingObject = &kit.Image("Loading", node, "ad_frame", {}, size)->GetNode();
    PanelText(kit, slot->loadingObject, "Text", "Advertisement", {}, {size.x, 40}, 26);
    slot->contentObject = kit.Node("Content", node, {}, size);
    slot->loadingObject->SetActiveFlag(false);
    slot->contentObject->SetActiveFlag(false);
    return slot;
}

engine::Node* WidgetBuilder::Dim(SceneKit& kit, engine::Node* parent, float alpha) {
    engine::Image* dim = kit.Panel("Dim", parent, {0.05f, 0.03f, 0.02f, alpha}, {}, FULL_SCREEN);
    dim->SetRaycastTarget(true);
    return &dim->GetNode();
}

}  // namespace GAME
