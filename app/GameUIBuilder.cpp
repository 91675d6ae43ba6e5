#include "app/GameUIBuilder.h"

#include <algorithm>
#include <vector>

#include "app/SceneKit.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "screens/GameUI.h"

namespace GAME {

void GameUIBuilder::Build(SceneKit& kit, engine::Node* screen) {
    auto* layout = screen->AddComponent<GameUI>();
    layout->infoNode = screen->FindChild("Info");
    engine::Node* stone = screen->FindChild("Stone");
    AnchorToBottom(kit, screen, stone);
    layout->stoneNode = stone;
}

void GameUIBuilder::AnchorToBottom(SceneKit& kit, engine::Node* screen, engine::Node* stone) {
    // The anchor takes the stone's place in the drawing order: the children after the stone
    // step aside, the anchor is appended, and they come back after it in their order.
    std::vector<engine::Node*> after;
    const auto& children = screen->Children();
    for (auto it = std::find(children.begin(), children.end(), stone); ++it != children.end();)
        after.push_back(*it);
    engine::Node* aside = kit.Node("Aside", screen);
    for (engine::Node* node : after)
        node->SetParent(aside);
    engine::Node* anchor =
        kit.Node("StoneAnchor", screen, {0, -engine::Camera::DESIGN_HEIGHT * 0.5f, 0});
    stone->SetParent(anchor, true);
    for (engine::Node* node : after)
        node->SetParent(screen);
    aside->Destroy();
}

}  // namespace GAME
