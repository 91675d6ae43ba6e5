/*
 * Adjusts the layout only when GameUtils::IsNewResolution() holds; otherwise the scene's positions
 * stay.
 */
#include "screens/GameUI.h"

#include "core/GameUtils.h"
#include "engine/Node.h"

namespace GAME {

void GameUI::InitResolution() {
    if (!GameUtils::IsNewResolution())
        return;
    engine::Vec3 info = infoNode->LocalPosition();
    // Added to the current height, so a second run would raise the panel again.
    info.y += INFO_RAISE;
    infoNode->SetLocalPosition(info);
    engine::Vec3 stone = stoneNode->LocalPosition();
    stone.y = 0;
    stoneNode->SetLocalPosition(stone);
}

}  // namespace GAME
