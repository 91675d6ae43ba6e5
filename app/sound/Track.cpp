/*
 * Mixes mono sounds into two float channels, then folds, scales or trims the result and exports it
 * as 16-bit samples. Both channels are resized together, because the loops use the left one's
 * length to index both. Sums may pass 1 while mixing; they are clamped only on export, so levels
 * should be set before that.
 */
#include "app/sound/Track.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SampleRate.h"

namespace sound {

Track::Track(double seconds)
    : left_(std::size_t(SampleRate::Frames(seconds)), 0.0f), right_(left_.size(), 0.0f) {}

double Track::Seconds() const {
    return double(left_.size()) / SampleRate::HZ;
}

// Changes the length, not just the capacity, and never shortens the track.
void Track::Reserve(std::size_t frames) {
    if (frames > left_.size()) {
        left_.resize(frames, 0.0f);
        right_.resize(frames, 0.0f);
    }
}

void Track::MakeRoom(double seconds) {
    const std::size_t frames = std::size_t(SampleRate::Frames(seconds));
    // Only capacity grows here, so the track's length and contents stay as they were.
    left_.reserve(frames);
    right_.reserve(frames);
}

void Track::Extend(double seconds) {
    Reserve(std::size_t(SampleRate::Frames(seconds)));
}

void Track::Add(const std::vector<float>& mono, double at, float gain, float pan) {
    // A negative time starts at frame 0 with the whole sound kept.
    const std::size_t start = std::size_t(std::max(0, SampleRate::Frames(at)));
    Reserve(start + mono.size());
    // Pan maps to an angle from 0 to a quarter turn. In the centre cosine and sine are both 0.707,
    // and the factor 1.414 brings each side back to `gain`; hard left gives 1.414 times `gain` on
    // the left and nothing on the right.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.785398f;
    const float l = std::cos(angle) * gain * 1.41421356f, r = std::sin(angle) * gain * 1.41421356f;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        left_[start + i] += mono[i] * l;
        right_[start + i] += mono[i] * r;
    }
}

void Track::Wrap(double seconds) {
    const std::size_t length = std::size_t(SampleRate::Frames(seconds));
    // A shorter track is padded with silence, so the loop still has its full length.
    Reserve(length);
    for (std::size_t i = length; i < left_.size(); ++i) {
        // The modulo lets a tail longer than the loop go round more than once: with a length of
        // 100, frame 250 lands on 50.
        left_[(i - length) % length] += left_[i];
        right_[(i - length) % length] += right_[i];
    }
    left_.resize(length);
    right_.resize(length);
}

void Track::Scale(float gain) {
    for (std::size_t i = 0; i < left_.size(); ++i) {
        left_[i] *= gain;
        right_[i] *= gain;
    }
}

float Track::Peak() const {
    float peak = 0;
    for (std::size_t i = 0; i < left_.size(); ++i) {
        peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    }
    return peak;
}

void Track::TrimAndFade(float fadeIn, float fadeOut) {
    const float floor = Peak() * 0.002f;  // -54 dB under the peak
    std::size_t end = left_.size();
    // Both channels must be quiet for a frame to go. A silent track has a floor of 0 and is
    // trimmed to nothing, which leaves both fades with no frames.
    while (end > 0 && std::fabs(left_[end - 1]) <= floor && std::fabs(right_[end - 1]) <= floor) {
        --end;
    }
    left_.resize(end);
    right_.resize(end);
    const std::size_t in = std::min(end, std::size_t(SampleRate::Frames(fadeIn)));
    const std::size_t out = std::min(end, std::size_t(SampleRate::Frames(fadeOut)));
    for (std::size_t i = 0; i < in; ++i) {
        const float g = float(i) / float(in);
        left_[i] *= g;
        right_[i] *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        const float g = float(i) / float(out);
        // Counted back from the end, so the very last frame gets a factor of 0.
        left_[end - 1 - i] *= g;
        right_[end - 1 - i] *= g;
    }
}

std::int16_t Track::Sample(std::size_t i) const {
    // Even indices are left and odd ones right: sample 5 is frame 2 of the right channel.
    const float value = (i % 2 ? right_ : left_)[i / 2];
    // Without the clamp, 1.4 would become 45874, which does not fit in 16 bits.
    return std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

engine::SoundBuffer Track::ToBuffer() const {
    engine::SoundBuffer buffer;
    buffer.sampleRate = SampleRate::HZ;
    buffer.samples.resize(left_.size() * 2);
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        buffer.samples[i] = Sample(i);
    }
    return buffer;
}

engine::PackedSound Track::ToPacked() const {
    return engine::PackedSound(SampleRate::HZ, left_.size(),
                               [this](std::size_t i) { return Sample(i); });
}

}  // namespace sound
