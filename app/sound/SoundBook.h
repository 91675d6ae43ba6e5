#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/PackedSound.h"
#include "engine/SoundBuffer.h"

namespace sound {

// The catalogue of every clip the game plays, synthesised at start-up (44.1 kHz stereo).
class SoundBook {
  public:
    static const std::vector<std::string>& Names();
    // The clip of that name; an empty buffer for an unknown one.
    static engine::SoundBuffer Synthesize(std::string_view name);
    // The same clip packed as the game keeps it, made without a 16-bit copy of it: for the long
    // tune that copy would be the largest block of memory the game ever holds.
    static engine::PackedSound SynthesizePacked(std::string_view name);
};

}  // namespace sound
