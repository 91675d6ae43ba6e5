#pragma once

namespace sound {

// Every clip is synthesised at this rate, the one the engine's buffers expect.
struct SampleRate {
    static constexpr int HZ = 44100;

    static constexpr int Frames(double seconds) { return int(seconds * HZ + 0.5); }
};

}  // namespace sound
