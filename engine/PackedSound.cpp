#include "engine/PackedSound.h"

#include <algorithm>

namespace engine {

namespace {

// Long enough that the width's few bits cost little, short enough to follow a sound's loudness.
constexpr std::size_t BLOCK_FRAMES = 256;
constexpr int WIDTH_BITS = 5;  // a width of 0..31 bits; an error needs at most 19

// The straight line through the two previous samples, newest first.
std::int32_t Predict(std::int32_t newest, std::int32_t older) {
    return 2 * newest - older;
}

// Small errors of either sign to small unsigned numbers: 0, -1, 1, -2, ... -> 0, 1, 2, 3, ...
std::uint32_t Fold(std::int32_t error) {
    return (std::uint32_t(error) << 1) ^ std::uint32_t(error >> 31);
}

std::int32_t Unfold(std::uint32_t folded) {
    return std::int32_t(folded >> 1) ^ -std::int32_t(folded & 1);
}

int BitsFor(std::uint32_t value) {
    int bits = 0;
    while (value >> bits)
        ++bits;
    return bits;
}

// Hands `put` each field of the packed form in order: per block the two widths, then the
// errors frame by frame, left and right.
template <typename Put>
void Encode(std::size_t frames, const std::function<std::int16_t(std::size_t)>& sample,
            const Put& put) {
    std::int32_t history[2][2] = {{0, 0}, {0, 0}};
    std::uint32_t errors[2 * BLOCK_FRAMES];
    for (std::size_t start = 0; start < frames; start += BLOCK_FRAMES) {
        const std::size_t count = std::min(BLOCK_FRAMES, frames - start);
        std::uint32_t largest[2] = {0, 0};
        for (std::size_t i = 0; i < 2 * count; ++i) {
            std::int32_t* h = history[i % 2];
            const std::int32_t value = sample(2 * start + i);
            errors[i] = Fold(value - Predict(h[0], h[1]));
            largest[i % 2] = std::max(largest[i % 2], errors[i]);
            h[1] = h[0];
            h[0] = value;
        }
        const int width[2] = {BitsFor(largest[0]), BitsFor(largest[1])};
        put(std::uint32_t(width[0]), WIDTH_BITS);
        put(std::uint32_t(width[1]), WIDTH_BITS);
        for (std::size_t i = 0; i < 2 * count; ++i)
            put(errors[i], width[i % 2]);
    }
}

}  // namespace

PackedSound::PackedSound(const SoundBuffer& sound)
    : PackedSound(sound.sampleRate, sound.samples.size() / 2,
                  [&](std::size_t i) { return sound.samples[i]; }) {}

PackedSound::PackedSound(int sampleRate, std::size_t frames,
                         const std::function<std::int16_t(std::size_t)>& sample)
    : sampleRate_(sampleRate), frames_(frames) {
    // Measured first, so the words are allocated once at their final size.
    std::size_t total = 0;
    Encode(frames, sample, [&](std::uint32_t, int count) { total += std::size_t(count); });
    bits_.assign(total / 64 + 2, 0);  // the spare word lets a read run past the last bit
    std::size_t at = 0;
    Encode(frames, sample, [&](std::uint32_t value, int count) {
        if (count == 0)
            return;
        const std::size_t word = at / 64, shift = at % 64;
        bits_[word] |= std::uint64_t(value) << shift;
        if (shift + std::size_t(count) > 64)
            bits_[word + 1] |= std::uint64_t(value) >> (64 - shift);
        at += std::size_t(count);
    });
}

std::size_t PackedSound::Reader::Read(std::int16_t* out, std::size_t frames) {
    // The mixer reads every playing sound all the time: the position and the history stay in
    // registers while a block's run is unpacked, and are put back at the end.
    const std::uint64_t* bits = sound_->bits_.data();
    std::size_t bit = bit_;
    auto take = [&](int count) {
        const std::size_t word = bit / 64, shift = bit % 64;
        std::uint64_t value = bits[word] >> shift;
        if (shift + std::size_t(count) > 64)
            value |= bits[word + 1] << (64 - shift);
        bit += std::size_t(count);
        return std::uint32_t(value & ((std::uint64_t(1) << count) - 1));
    };
    std::int32_t left0 = history_[0][0], left1 = history_[0][1];
    std::int32_t right0 = history_[1][0], right1 = history_[1][1];
    const std::size_t wanted =
        std::min(frames, sound_->frames_ - std::min(frame_, sound_->frames_));
    std::size_t done = 0;
    while (done < wanted) {
        if (frame_ % BLOCK_FRAMES == 0) {
            width_[0] = int(take(WIDTH_BITS));
            width_[1] = int(take(WIDTH_BITS));
        }
        const int leftWidth = width_[0], rightWidth = width_[1];
        const std::size_t run = std::min(wanted - done, BLOCK_FRAMES - frame_ % BLOCK_FRAMES);
        for (std::size_t i = 0; i < run; ++i) {
            const std::int32_t left = Predict(left0, left1) + Unfold(take(leftWidth));
            left1 = left0;
            left0 = left;
            const std::int32_t right = Predict(right0, right1) + Unfold(take(rightWidth));
            right1 = right0;
            right0 = right;
            *out++ = std::int16_t(left);
            *out++ = std::int16_t(right);
        }
        done += run;
        frame_ += run;
    }
    bit_ = bit;
    history_[0][0] = left0;
    history_[0][1] = left1;
    history_[1][0] = right0;
    history_[1][1] = right1;
    return done;
}

void PackedSound::Reader::Rewind() {
    *this = Reader(*sound_);
}

}  // namespace engine
