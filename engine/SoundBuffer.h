#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A synthesised sound: interleaved 16-bit signed stereo samples at sampleRate frames a second.
struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...

    double Seconds() const {
        return sampleRate > 0 ? double(samples.size() / 2) / sampleRate : 0.0;
    }
};

}  // namespace engine
