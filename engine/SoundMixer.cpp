/*
 * Sums the playing channels into one 16-bit stereo buffer. Play puts a reader on a channel, and
 * the presence of that reader is what marks the channel as taken. Mix pulls samples through the
 * readers in small stretches and drops the reader of a one-shot sound when it ends, which frees
 * the channel for a later Play.
 */
#include "engine/SoundMixer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t STRETCH_FRAMES = 256;  // what a channel unpacks at a time

}  // namespace

int SoundMixer::Play(int channel, const PackedSound& sound, bool loop) {
    if (sound.Frames() == 0)
        return -1;  // nothing to hear, and a loop of nothing would never end
    if (channel < 0) {
        // The search skips the reserved channels; they are played only by naming them. A paused
        // channel still has its reader and does not count as free.
        for (int free = reserved_; free < CHANNELS; ++free) {
            if (!channels_[std::size_t(free)].reader) {
                channel = free;
                break;
            }
        }
        if (channel < 0)
            return -1;
    }
    Channel& c = channels_[std::size_t(channel)];
    // Replaces whatever the channel was playing. Its volume is left as last set, so a new sound
    // inherits it.
    c.reader.emplace(sound);
    c.loop = loop;
    c.paused = false;
    return channel;
}

void SoundMixer::SetVolume(int channel, int volume) {
    volume = std::clamp(volume, 0, FULL_VOLUME);
    if (channel >= 0) {
        channels_[std::size_t(channel)].volume = volume;
        return;
    }
    for (Channel& c : channels_)
        c.volume = volume;
}

void SoundMixer::Pause(int channel) {
    channels_[std::size_t(channel)].paused = true;
}

void SoundMixer::Resume(int channel) {
    channels_[std::size_t(channel)].paused = false;
}

bool SoundMixer::Paused(int channel) const {
    const Channel& c = channels_[std::size_t(channel)];
    // The flag alone can be set on an idle channel, so a reader is needed too.
    return c.reader && c.paused;
}

int SoundMixer::Playing(int channel) const {
    if (channel >= 0)
        return channels_[std::size_t(channel)].reader ? 1 : 0;
    return int(std::count_if(channels_.begin(), channels_.end(),
                             [](const Channel& c) { return c.reader.has_value(); }));
}

void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
    // Cleared first because channels add to the buffer; with nothing playing the result is
    // silence.
    std::fill(out, out + 2 * frames, std::int16_t(0));
    for (Channel& channel : channels_) {
        if (channel.reader && !channel.paused)
            MixChannel(channel, out, frames);
    }
}

void SoundMixer::MixChannel(Channel& channel, std::int16_t* out, std::size_t frames) {
    std::int16_t stretch[2 * STRETCH_FRAMES];
    std::size_t done = 0;
    while (done < frames) {
        // Checked before each read, so a loop shorter than the request wraps as often as needed
        // within one call.
        if (channel.reader->AtEnd()) {
            if (!channel.loop) {
                channel.reader.reset();
                return;
            }
            channel.reader->Rewind();
        }
        const std::size_t got =
            channel.reader->Read(stretch, std::min(STRETCH_FRAMES, frames - done));
        // Scaled first, then added and held in range: a sound card mixer's usual arithmetic.
        std::int16_t* to = out + 2 * done;
        for (std::size_t i = 0; i < 2 * got; ++i) {
            // At volume 64 a sample of 10000 adds 5000; on top of 30000 that makes 35000, held to
            // 32767. Clamping avoids a wrap to a negative sample.
            const int sum = to[i] + stretch[i] * channel.volume / FULL_VOLUME;
            to[i] = std::int16_t(std::clamp(sum, -32768, 32767));
        }
        done += got;
    }
    // Catches a sound that ends exactly with the request, which the check in the loop would notice
    // only at the next Mix.
    if (channel.reader->AtEnd() && !channel.loop)
        channel.reader.reset();  // free for the next sound at once, as it has ended
}

}  // namespace engine
