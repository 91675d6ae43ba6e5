/*
 * Creates the menu node with its GameMenu component and fills it from top to bottom in 720x1280
 * design units, y upward from the centre. GameMenu is added before the buttons because each click
 * is bound to that very instance, which is then returned to the caller. The widgets hang from a
 * content node that carries SafeArea, while the background stays on the menu node itself.
 */
#include "app/MenuBuilder.h"

#include "app/RankBuilder.h"
#include "app/SceneKit.h"
#include "app/WidgetBuilder.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/GameMenu.h"
#include "screens/SafeArea.h"
#include "screens/ScaleEffect2.h"

namespace GAME {

namespace {

constexpr engine::Vec2 FULL_SCREEN{720, 1280};
constexpr engine::Vec2 BIG_BUTTON{400, 124};

void BuildTitle(SceneKit& kit, engine::Node* content) {
    // Small enough to leave room for the challenge strip below the title.
    kit.Image("Emblem", content, "logo_emblem", {0, 495, 0}, {270, 216});
    engine::Node* title = kit.Node("Title", content, {0, 318, 0}, {600, 130});
    engine::Text* text = WidgetBuilder::Title(
        kit, title, {.name = "Text", .text = "PLINDO", .size = {600, 130}, .fontSize = 110});
    text->SetOutline({0.35f, 0.12f, 0.02f, 1}, 8);
    // A slow breath, so the title looks alive while the menu waits.
    auto* pulse = title->AddComponent<TROX::ScaleEffect2>();
    // At the largest scale the 130-high title box spans 250.4 to 385.6, still between the strip's
    // top at 240 and the emblem's lower edge at 387.
    pulse->minScale = 0.96f;
    pulse->maxScale = 1.04f;
    pulse->duration = 1.1f;
    pulse->delay = 0.1f;
    pulse->startDelay = 0.4f;
    pulse->delayLoop = 0.2f;
    pulse->loopEffect = true;
}

}  // namespace

GameMenu* MenuBuilder::Build(SceneKit& kit, engine::Node* root) {
    engine::Node* menu = kit.Node("Menu", root, {}, FULL_SCREEN);
    kit.Image("Background", menu, "background_menu", {}, FULL_SCREEN);
    auto* gameMenu = menu->AddComponent<GameMenu>();
    engine::Node* content = kit.Node("Content", menu, {}, FULL_SCREEN);
    content->AddComponent<TROX::SafeArea>();
    BuildTitle(kit, content);
    // The strip hangs down from y 240, just under the title box, whose lower edge is at 253. Its
    // height grows with its rows: three end at -2, clear of the play button's upper edge at -48,
    // while a fourth would reach -68 and overlap it.
    gameMenu->gameMenuChallenge = RankBuilder::Strip(kit, content, 240);

    WidgetBuilder::Button(kit, content,
                          {.name = "Play",
                           .sprite = "button_green",
                           .icon = "icon_play",
                           .label = "PLAY",
                           .position = {0, -110, 0},
                           .size = BIG_BUTTON,
                           .click = GAME_CLICK(GameMenu, OnPlayClick, gameMenu)});
    WidgetBuilder::Button(kit, content,
                          {.name = "Challenge",
                           .sprite = "button_blue",
                           .icon = "icon_rank",
                           .label = "CHALLENGE",
                           .position = {0, -260, 0},
                           .size = BIG_BUTTON,
                           .click = GAME_CLICK(GameMenu, OnChallengeClick, gameMenu)});

    WidgetBuilder::SwitchButtons(kit, content, *gameMenu, GAME_SWITCH_CLICKS(GameMenu, gameMenu),
                                 -450);
    return gameMenu;
}

}  // namespace GAME
