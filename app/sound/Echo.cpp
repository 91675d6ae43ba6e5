#include "app/sound/Echo.h"

#include <cmath>

#include "app/sound/Filter.h"
#include "app/sound/SampleRate.h"

namespace sound {

void Echo::Apply(Track& track, double delay, float feedback, float mix) {
    const std::size_t d = std::size_t(SampleRate::Frames(delay));
    // Room for the repeats to die away (to about -60 dB).
    const double tail = delay * std::ceil(std::log(0.001) / std::log(std::max(0.01f, feedback)));
    const std::size_t original = std::size_t(track.Frames());
    Track extended = track;
    extended.Extend(track.Seconds() + tail);
    std::vector<float>& left = extended.Left();
    std::vector<float>& right = extended.Right();
    std::vector<float> wetLeft(left.size(), 0.0f), wetRight(right.size(), 0.0f);
    Filter darkLeft(Filter::Mode::LOW, 3500), darkRight(Filter::Mode::LOW, 3500);
    for (std::size_t i = d; i < left.size(); ++i) {
        // Left repeats what the right heard a delay ago, and the other way round.
        const float dryLeft = i - d < original ? left[i - d] : 0.0f;
        const float dryRight = i - d < original ? right[i - d] : 0.0f;
        wetLeft[i] = darkLeft.Process(dryRight * 0.5f + wetRight[i - d] * feedback);
        wetRight[i] = darkRight.Process(dryLeft * 0.5f + wetLeft[i - d] * feedback);
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] += wetLeft[i] * mix;
        right[i] += wetRight[i] * mix;
    }
    track = std::move(extended);
}

}  // namespace sound
