/*
 * Turns a bonus type string into its scene-set sprite through a chain of exact comparisons.
 */
#include "core/BonusIcons.h"

#include "core/Config.h"

namespace GAME {

int BonusIcons::For(std::string_view type) const {
    if (type == Config::BALL_TYPE_X2)
        return x2SpriteFrame;
    if (type == Config::BALL_TYPE_X3)
        return x3SpriteFrame;
    if (type == Config::BALL_TYPE_X4)
        return x4SpriteFrame;
    // The suffix is not the award: FlatScoreOf gives 50 for SCORE_5.
    if (type == Config::BALL_TYPE_SCORE_5)
        return score5SpriteFrame;
    if (type == Config::BALL_TYPE_SCORE_10)
        return score10SpriteFrame;
    if (type == Config::BALL_TYPE_SCORE_15)
        return score15SpriteFrame;
    if (type == Config::BALL_TYPE_SCORE_20)
        return score20SpriteFrame;
    if (type == Config::BALL_TYPE_UP)
        return upSpriteFrame;
    // A matched type whose sprite was left unset also yields 0.
    return 0;
}

}  // namespace GAME
