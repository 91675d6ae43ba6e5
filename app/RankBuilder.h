#pragma once

#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace GAME {

class GameMenuChallenge;
class RankForm;
class SceneKit;

// Lays out the leaderboard's two screens: the menu's strip of today's best players, and the
// ranking form's tabs, scrolling rows, own row and connection notice. Both kinds of row share
// one face: a medal or a place, a name, a score.
class RankBuilder {
  public:
    static constexpr int STRIP_ROWS = 3;
    static constexpr int RANK_ROWS = 20;
    static constexpr engine::Vec2 RANK_PANEL{640, 1000};

    // The strip's top edge sits at `top`.
    static GameMenuChallenge* Strip(SceneKit& kit, engine::Node* parent, float top);
    // The ranking form's content, in its panel of RANK_PANEL.
    static void Rank(SceneKit& kit, engine::Node* panel, RankForm& form);
};

}  // namespace GAME
