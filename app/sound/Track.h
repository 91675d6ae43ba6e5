#pragma once

#include <vector>

#include "engine/PackedSound.h"
#include "engine/SoundBuffer.h"

namespace sound {

// A stereo mixing buffer in floating point, growing as sounds are added past its end.
class Track {
  public:
    Track() = default;
    explicit Track(double seconds);

    int Frames() const { return int(left_.size()); }
    double Seconds() const;
    void Extend(double seconds);  // silence up to at least this length
    // Room for this length: a track that grows up to it moves nothing (a long one would
    // otherwise be copied, and its room doubled, as notes ring past its end).
    void MakeRoom(double seconds);
    // A mono sound starting at `at` seconds, panned from -1 (left) to 1 (right) at equal power.
    void Add(const std::vector<float>& mono, double at, float gain = 1, float pan = 0);
    // Folds everything past `seconds` back onto the start and cuts the rest: the result plays as
    // a seamless loop, tails of the last notes sounding over the first ones.
    void Wrap(double seconds);
    void Scale(float gain);
    float Peak() const;
    // Drops the near-silent end and fades both ends over a few milliseconds, against clicks.
    void TrimAndFade(float fadeIn, float fadeOut);

    std::vector<float>& Left() { return left_; }
    std::vector<float>& Right() { return right_; }
    engine::SoundBuffer ToBuffer() const;
    // The same samples packed, made without the 16-bit copy.
    engine::PackedSound ToPacked() const;

  private:
    void Reserve(std::size_t frames);
    // The i-th interleaved 16-bit sample.
    std::int16_t Sample(std::size_t i) const;

    std::vector<float> left_, right_;
};

}  // namespace sound
