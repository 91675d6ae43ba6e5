/*
 * Assembles the repeated pieces of the user interface from SceneKit nodes. Button is the base that
 * Toggle, SwitchButtons and AdSlot build on, while Title draws the outlined labels of buttons and
 * form headers. Positions are offsets from the parent's centre with y pointing up, so half a size
 * marks an edge. The functions keep no state of their own; callers get pointers to nodes or
 * components inside the tree. Forms and the two faces of an ad slot come back hidden, to be
 * switched on later.
 */
#include "app/WidgetBuilder.h"

#include <algorithm>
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

// Lays the content out from left to right with margins taken from the height. For a 300x100 button
// with both parts, the icon is 55 wide and starts at -130, and the label box runs from -65 to 130.
// The click is bound after the Button component exists, as the binding needs it.
engine::Button* WidgetBuilder::Button(SceneKit& kit, engine::Node* parent, ButtonOptions options) {
    const engine::Vec2 size = options.size;
    engine::Image* face = kit.Image(options.name, parent, options.sprite, options.position, size);
    face->SetRaycastTarget(true);
    engine::Node* node = &face->GetNode();
    const float iconSize = size.y * ICON_SHARE;
    // Alone the icon sits in the middle; with a label it leads, and the label takes the rest.
    float left = -size.x * 0.5f + size.y * 0.2f;
    if (!options.icon.empty()) {
        // Without a label the icon is centred; otherwise left is its left edge, so half its width
        // is added to get the centre.
        const float iconX = options.label.empty() ? 0 : left + iconSize * 0.5f;
        kit.Image("Icon", node, options.icon, {iconX, 4, 0}, {iconSize, iconSize});
        left += iconSize + size.y * 0.1f;
    }
    if (!options.label.empty()) {
        const float right = size.x * 0.5f - size.y * 0.2f;
        const float width = right - left;
        // Shrinks the font until the estimated text width fits. With 195 of room on a 100 high
        // button, 4 letters could take 60.9 and are capped at 36, while 10 letters get 195 / 8 =
        // 24.4. The check for an empty label also keeps this from dividing by zero.
        const float fontSize =
            std::min(size.y * LABEL_SHARE, width / (CAPITAL_WIDTH * float(options.label.size())));
        Title(kit, node,
              {.name = "Label",
               .text = options.label,
               .position = {(left + right) * 0.5f, 4, 0},
               .size = {width, size.y * 0.6f},
               .fontSize = fontSize});
    }
    auto* button = node->AddComponent<engine::Button>();
    options.click.BindTo(*button);
    node->AddComponent<TROX::ButtonScaleEffect>();
    return button;
}

// The button is made without an icon of its own, and the two faces are stacked in its centre
// instead. It starts with the on face showing; the caller must keep the returned pair to switch
// them.
std::pair<engine::Node*, engine::Node*> WidgetBuilder::Toggle(SceneKit& kit, engine::Node* parent,
                                                              ToggleOptions options) {
    engine::Button* button = Button(kit, parent,
                                    {.name = options.name,
                                     .sprite = "button_round_blue",
                                     .position = options.position,
                                     .size = ROUND,
                                     .click = std::move(options.click)});
    engine::Node* node = &button->GetNode();
    const engine::Vec2 icon = ROUND * ICON_SHARE;
    engine::Node* on = &kit.Image("On", node, options.iconOn, {0, 4, 0}, icon)->GetNode();
    engine::Node* off = &kit.Image("Off", node, options.iconOff, {0, 4, 0}, icon)->GetNode();
    off->SetActiveFlag(false);
    return {on, off};
}

// Each handler is moved into its button. The view gets the faces of music and sound so that it can
// show their state; the rate button has one face, so nothing of it is stored. Centres 150 apart
// leave 40 between buttons 110 wide.
void WidgetBuilder::SwitchButtons(SceneKit& kit, engine::Node* parent, SwitchesView& view,
                                  SwitchClicks clicks, float y) {
    std::tie(view.musicOnNode, view.musicOffNode) = Toggle(kit, parent,
                                                           {.name = "Music",
                                                            .iconOn = "icon_music_on",
                                                            .iconOff = "icon_music_off",
                                                            .position = {-SWITCH_GAP, y, 0},
                                                            .click = std::move(clicks.music)});
    std::tie(view.soundOnNode, view.soundOffNode) = Toggle(kit, parent,
                                                           {.name = "Sound",
                                                            .iconOn = "icon_sound_on",
                                                            .iconOff = "icon_sound_off",
                                                            .position = {0, y, 0},
                                                            .click = std::move(clicks.sound)});
    Button(kit, parent,
           {.name = "Rate",
            .sprite = "button_round_orange",
            .icon = "icon_rate",
            .position = {SWITCH_GAP, y, 0},
            .size = ROUND,
            .click = std::move(clicks.rate)});
}

std::pair<engine::Node*, engine::Node*> WidgetBuilder::Form(SceneKit& kit, engine::Node* parent,
                                                            FormOptions options) {
    engine::Node* form = kit.Node(options.name, parent, {}, FULL_SCREEN);
    form->SetActiveFlag(false);
    // Created before the panel so that it lies beneath it: the dark layer catches touches meant
    // for the scene, not those for the panel.
    Dim(kit, form, 0.62f);
    engine::Node* panel = &kit.Image("Panel", form, "panel", {}, options.size)->GetNode();
    // The header's centre sits 10 below the panel's top edge. Being 100 high, it sticks out 40
    // above the panel.
    engine::Node* header =
        &kit.Image("Header", panel, "panel_header", {0, options.size.y * 0.5f - 10, 0}, {440, 100})
             ->GetNode();
    Title(kit, header,
          {.name = "Title",
           .text = options.title,
           .position = {0, 6, 0},
           .size = {400, 70},
           .fontSize = 44});
    return {form, panel};
}

engine::Text* WidgetBuilder::PanelText(SceneKit& kit, engine::Node* parent, TextOptions options) {
    engine::Text* label = kit.Label(options.name, parent, options.text, options.position,
                                    options.size, options.fontSize, INK);
    label->SetBold(true);
    return label;
}

engine::Text* WidgetBuilder::Title(SceneKit& kit, engine::Node* parent, TextOptions options) {
    engine::Text* label = kit.Label(options.name, parent, options.text, options.position,
                                    options.size, options.fontSize);
    label->SetBold(true);
    // The outline grows with the font: 44 gives about 3.5.
    label->SetOutline(OUTLINE, options.fontSize * 0.08f);
    return label;
}

// Fills the slot item's fields with a placeholder and a content layout, computed from the size
// alone. Two arrangements share the code, chosen by height: from 300 up the parts are stacked,
// below that they stand side by side. The comments below trace a 600x200 slot as the short case
// and 600x500 as the tall one.
GoogleAdsNaiveItem* WidgetBuilder::AdSlot(SceneKit& kit, engine::Node* parent,
                                          engine::Vec3 position, engine::Vec2 size) {
    engine::Node* node = kit.Node("AdSlot", parent, position, size);
    auto* slot = node->AddComponent<GoogleAdsNaiveItem>();
    slot->loadingObject = &kit.Image("Loading", node, "ad_frame", {}, size)->GetNode();
    PanelText(kit, slot->loadingObject,
              {.name = "Text", .text = "Advertisement", .size = {size.x, 40}, .fontSize = 26});
    // The layout a native ad fills, on a light card: a tall slot puts its image in the middle
    // and its call to action below, a short one its image to the left and the call to action
    // to the right of the texts.
    engine::Node* content =
        &kit.Panel("Content", node, CARD, {}, {size.x - 12, size.y - 12})->GetNode();
    // As large as the slot while the card is 12 smaller, so the frame reaches 6 beyond the card on
    // every side.
    kit.Image("Frame", content, "ad_frame", {}, size);
    slot->contentObject = content;
    const float left = -size.x / 2, top = size.y / 2;
    const bool tall = size.y >= 300;
    // Tall: 230 of the height is reserved, 100 above the image for icon and texts and 130 below
    // for the body line and the button, so 600x500 gives 540x270. Short: the height less 36, and
    // 1.2 times as wide, so 600x200 gives 196.8x164.
    const engine::Vec2 image = tall ? engine::Vec2{size.x - 60, size.y - 230}
                                    : engine::Vec2{(size.y - 36) * 1.2f, size.y - 36};
    slot->bigImage = kit.Image("Image", content, "ad_frame",
                               tall ? engine::Vec3{0, top - 100 - image.y / 2, 0}
                                    : engine::Vec3{left + 20 + image.x / 2, 0, 0},
                               image);
    const engine::Vec2 cta = tall ? engine::Vec2{size.x - 60, 64} : engine::Vec2{150, 56};
    // The text column starts 12 right of the short layout's image, at -71.2 for 600x200, and ends
    // at 124, 10 before the call to action. In the tall layout it spans the slot less 30 at each
    // side.
    const float column = tall ? left + 30 : left + 32 + image.x;
    const float columnRight = tall ? size.x / 2 - 30 : size.x / 2 - 26 - cta.x;
    const float icon = tall ? 64 : 44;
    slot->iconImage = kit.Image("Icon", content, "ad_frame",
                                {column + icon / 2, top - 18 - icon / 2, 0}, {icon, icon});
    // Left-aligned dark lines of the texts, each in its box.
    auto text = [&](std::string_view name, float x, float y, engine::Vec2 box, float fontSize,
                    bool bold) {
        engine::Text* label = kit.Label(name, content, "", {x, y, 0}, box, fontSize, INK);
        label->SetBold(bold);
        label->SetAlign(engine::TextAlign::Left);
        return label;
    };
    // The headline and advertiser lines stop 46 short of the column's end, which in the tall
    // layout leaves room for the AdChoices mark in the top right corner. For 600x200 the box is
    // 95.2 wide.
    const float textLeft = column + icon + 10, textWidth = columnRight - 46 - textLeft;
    const float textX = textLeft + textWidth / 2;
    slot->txtHeader = text("Headline", textX, top - 32, {textWidth, 36}, tall ? 32 : 26, true);
    slot->txtTitle =
        text("Advertiser", textX, top - (tall ? 66 : 58), {textWidth, 24}, tall ? 20 : 17, false);
    const float bodyWidth = columnRight - column;
    // The body line uses the full column. In a tall slot it is placed from the bottom edge,
    // between image and button: at height 500 its centre is -138, with the image ending at -120
    // and the button starting at -166.
    slot->txtDescription = text("Body", column + bodyWidth / 2, tall ? -top + 112 : top - 84,
                                {bodyWidth, 26}, tall ? 22 : 17, false);
    slot->iconAdChose =
        kit.Image("AdChoices", content, "ad_frame", {size.x / 2 - 30, top - 24, 0}, {32, 24});
    // Its click belongs to the ad network, which takes the button when the ad is shown.
    slot->button = Button(kit, content,
                          {.name = "CallToAction",
                           .sprite = "button_green",
                           .position = tall ? engine::Vec3{0, -top + 20 + cta.y / 2, 0}
                                            : engine::Vec3{size.x / 2 - 16 - cta.x / 2, -8, 0},
                           .size = cta,
                           .click = {}});
    // Button makes no label when given none, so this one is added by hand and its pointer kept for
    // the ad's text. The text is unknown here, hence a fixed font size instead of a fitted one.
    slot->txtButton = Title(kit, &slot->button->GetNode(),
                            {.name = "Label",
                             .text = "",
                             .position = {0, 3, 0},
                             .size = {cta.x - 20, cta.y - 14},
                             .fontSize = tall ? 30.0f : 24.0f});
    // Both faces start hidden, so the slot shows nothing until one of them is activated.
    slot->loadingObject->SetActiveFlag(false);
    slot->contentObject->SetActiveFlag(false);
    return slot;
}

engine::Node* WidgetBuilder::Dim(SceneKit& kit, engine::Node* parent, float alpha) {
    engine::Image* dim = kit.Panel("Dim", parent, {0.05f, 0.03f, 0.02f, alpha}, {}, FULL_SCREEN);
    // Makes the layer catch touches; without this it would only darken what lies below.
    dim->SetRaycastTarget(true);
    return &dim->GetNode();
}

}  // namespace GAME
