#include "app/sound/Echo.h"

#include <cmath>

#include "app/sound/Filter.h"
#include "app/sound/SampleRate.h"

namespace sound {

void Echo::Apply(Track& track, double delay, float feedback, float mix) {
    const std::size_t d = std::size_t(SampleRate::Frames(delay));
    if (d == 0)
        return;  // no delay, nothing to repeat
    // Room for the repeats to die away (to about -60 dB).
    const double tail = delay * std::ceil(std::log(0.001) / std::log(std::max(0.01f, feedback)));
    track.Extend(track.Seconds() + tail);
    std::vector<float>& left = track.Left();
    std::vector<float>& right = track.Right();
    // Worked in place: what a frame needs from a delay ago (the dry sound and the repeats) is
    // kept in rings of one delay, not in copies of the whole track.
    std::vector<float> dryLeft(d, 0.0f), dryRight(d, 0.0f), wetLeft(d, 0.0f), wetRight(d, 0.0f);
    Filter darkLeft(Filter::Mode::LOW, 3500), darkRight(Filter::Mode::LOW, 3500);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::size_t slot = i % d;  // holds the frame of a delay ago
        float repeatLeft = 0, repeatRight = 0;
        if (i >= d) {
            // Left repeats what the right heard a delay ago, and the other way round.
            repeatLeft = darkLeft.Process(dryRight[slot] * 0.5f + wetRight[slot] * feedback);
            repeatRight = darkRight.Process(dryLeft[slot] * 0.5f + wetLeft[slot] * feedback);
        }
        dryLeft[slot] = left[i];
        dryRight[slot] = right[i];
        wetLeft[slot] = repeatLeft;
        wetRight[slot] = repeatRight;
        left[i] += repeatLeft * mix;
        right[i] += repeatRight * mix;
    }
}

}  // namespace sound
