#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/PackedSound.h"

namespace engine {

// Mixes packed stereo sounds on a fixed set of channels into 16-bit stereo, as a sound card's
// callback asks for it: each channel plays one sound at its own volume (0..FULL_VOLUME), once or
// looping, and can be paused where it is. The first channels can be kept out of the free pool
// for sounds that own a channel. It knows no device; the caller feeds it to one.
class SoundMixer {
  public:
    static constexpr int CHANNELS = 32;
    static constexpr int FULL_VOLUME = 128;

    explicit SoundMixer(int reserved = 0) : reserved_(reserved) {}

    // Starts `sound` from its beginning on `channel`, or on the first free channel past the
    // reserved ones when `channel` is negative. The channel, or -1 when none is free (or the sound
    // is empty). The sound
    // must outlive its playing.
    int Play(int channel, const PackedSound& sound, bool loop);
    // The channel's volume, or every channel's when `channel` is negative.
    void SetVolume(int channel, int volume);
    int Volume(int channel) const { return channels_[std::size_t(channel)].volume; }
    void Pause(int channel);
    void Resume(int channel);
    bool Paused(int channel) const;
    // Whether a sound is on the channel, paused or not; with a negative channel, how many are.
    int Playing(int channel) const;

    // Fills `out` with `frames` interleaved stereo frames: the sum of every playing channel at
    // its volume, held to the 16-bit range.
    void Mix(std::int16_t* out, std::size_t frames);

  private:
    struct Channel {
        std::optional<PackedSound::Reader> reader;
        bool loop = false;
        bool paused = false;
        int volume = FULL_VOLUME;
    };
    void MixChannel(Channel& channel, std::int16_t* out, std::size_t frames);

    int reserved_;
    std::array<Channel, CHANNELS> channels_;
};

}  // namespace engine
