/*
 * Passes opacities to the node's alpha group, at once or as a Tween routine lasting duration.
 */
#include "screens/AlphaEffect.h"

#include "engine/Node.h"
#include "screens/Tween.h"

namespace TROX {

void AlphaEffect::SetAlpha(float alpha) {
    GetNode().SetGroupAlpha(alpha);
}

engine::Routine AlphaEffect::FadeTo(float alpha) {
    return Tween::Fade(GetNode(), alpha, duration);
}

}  // namespace TROX
