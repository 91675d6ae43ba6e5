/*
 * Scales a track to the asked peak, then makes one in-place pass where a shared gain dips ahead of
 * loud frames and Saturate rounds off what is left. Using one gain for both channels keeps the
 * stereo balance. With a peak of 0.5 and a ceiling of 0.95 nothing reaches the knee, so only the
 * scaling has an effect.
 */
#include "app/sound/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "app/sound/SampleRate.h"

namespace sound {

namespace {

constexpr float LOOKAHEAD = 0.003f;  // seconds
constexpr float RELEASE = 0.08f;     // seconds, time constant of the gain's recovery
constexpr float KNEE = 0.8f;         // saturation starts at this share of the ceiling

}  // namespace

float Limiter::Saturate(float x, float ceiling) {
    const float knee = ceiling * KNEE, room = ceiling - knee;
    const float a = std::fabs(x);
    if (a <= knee) {
        return x;
    }
    // At a ceiling of 0.95 the knee is 0.76 and the room 0.19, so 0.95 comes out near 0.905. The
    // slope is 1 at the knee, so the two parts join smoothly.
    const float shaped = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -shaped : shaped;
}

void Limiter::Apply(Track& track, float peak, float ceiling) {
    const float current = track.Peak();
    if (current <= 0) {
        return;
    }
    track.Scale(peak / current);
    std::vector<float>& left = track.Left();
    std::vector<float>& right = track.Right();
    const std::size_t n = left.size();
    const std::size_t ahead = std::size_t(SampleRate::Frames(LOOKAHEAD));
    const float recover = 1 - std::exp(-1.0f / (RELEASE * SampleRate::HZ));
    const float target = ceiling * KNEE;
    // Sliding maximum of the level over the look-ahead window.
    std::deque<std::size_t> window;
    const auto level = [&](std::size_t i) {
        return std::max(std::fabs(left[i]), std::fabs(right[i]));
    };
    float gain = 1;
    // Output trails input by `ahead` frames, so the extra steps are needed to write the last ones.
    for (std::size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            while (!window.empty() && level(window.back()) <= level(i)) {
                window.pop_back();
            }
            window.push_back(i);
        }
        if (i < ahead) {
            continue;
        }
        const std::size_t at = i - ahead;
        while (window.front() + 2 * ahead < i) {
            window.pop_front();
        }
        const float loud = level(window.front());
        const float wanted = loud > target ? target / loud : 1.0f;
        // The gain drops at once, 132 frames before a new loud frame is written, but recovers by
        // only about 1/3528 of the gap per frame.
        gain = wanted < gain ? wanted : gain + (wanted - gain) * recover;
        left[at] = Saturate(left[at] * gain, ceiling);
        right[at] = Saturate(right[at] * gain, ceiling);
    }
}

}  // namespace sound
