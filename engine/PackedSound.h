#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/SoundBuffer.h"

namespace engine {

// A stereo sound held losslessly in about half the memory of its 16-bit samples, for sounds
// that stay loaded for the whole game. Each channel is kept as what a straight line through its
// two previous samples fails to predict; those errors are small in smooth synthesised sound, so
// each block of frames stores them at the fewest bits its largest one needs. A Reader gives the
// exact samples back, in order, a stretch at a time.
class PackedSound {
  public:
    PackedSound() = default;
    explicit PackedSound(const SoundBuffer& sound);
    // Packed straight from where a sound is made: `sample(i)` is the i-th of its 2 * frames
    // interleaved samples (asked for twice each), so no 16-bit copy of it is ever held.
    PackedSound(int sampleRate, std::size_t frames,
                const std::function<std::int16_t(std::size_t)>& sample);

    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return frames_; }
    std::size_t PackedBytes() const { return bits_.size() * sizeof(std::uint64_t); }

    // A play position: reads the samples from the start, whole blocks at a time.
    class Reader {
      public:
        explicit Reader(const PackedSound& sound) : sound_(&sound) {}
        // Up to `frames` interleaved stereo frames into `out`; fewer at the end. Returns how many.
        std::size_t Read(std::int16_t* out, std::size_t frames);
        bool AtEnd() const { return frame_ >= sound_->frames_; }
        void Rewind();

      private:
        const PackedSound* sound_;
        std::size_t frame_ = 0;
        std::size_t bit_ = 0;  // the next bit to read in sound_->bits_
        int width_[2] = {0, 0};
        std::int32_t history_[2][2] = {{0, 0}, {0, 0}};  // the last two samples, newest first
    };

  private:
    int sampleRate_ = 44100;
    std::size_t frames_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
