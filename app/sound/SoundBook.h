#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/SoundBuffer.h"

namespace sound {

// The catalogue of every clip the game plays, synthesised at start-up (44.1 kHz stereo).
class SoundBook {
  public:
    static const std::vector<std::string>& Names();
    // The clip of that name; an empty buffer for an unknown one.
    static engine::SoundBuffer Synthesize(std::string_view name);
};

}  // namespace sound
