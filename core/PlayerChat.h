#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace GAME {

// A praise bubble over a big gain.
class PlayerChat : public engine::Component {
  public:
    // Set in the scene (the bubble template).
    engine::Text* chatLabel = nullptr;

    // A word for the gain: one of the big-gain words from 1000 points, one of the others from
    // 500; nothing below.
    void InitChat(int score);
};

}  // namespace GAME
