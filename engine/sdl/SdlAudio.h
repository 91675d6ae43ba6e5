#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/PackedSound.h"
#include "engine/SoundMixer.h"

namespace engine {

class Log;

// Audio through SDL's audio device at 44.1 kHz stereo: every clip is synthesised once at start-up
// and kept packed; our own mixer plays them from the device's callback. One-shots take any free
// channel, the background loop has a channel of its own. With no audio device it stays silent
// and still keeps the journal.
class SdlAudio : public Audio {
  public:
    using Synthesizer = std::function<PackedSound(std::string_view clip)>;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device and synthesises the clips; false (silence) when there is no device.
    bool Open(const std::vector<std::string>& clips, const Synthesizer& synthesize, Log& log);
    bool HasDevice() const { return device_ != 0; }
    // What the channels play at this moment, taken between two callbacks.
    SoundMixer MixerNow() const;

  protected:
    void DoPlayOneShot(std::string_view clip, float volume) override;
    void DoPlayBackground(std::string_view clip) override;
    void DoPauseBackground() override;
    void DoSetMasterVolume(float volume) override;

  private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    const PackedSound* Find(std::string_view clip) const;

    std::uint32_t device_ = 0;                               // SDL's device id; 0 when none is open
    std::map<std::string, PackedSound, std::less<>> clips_;  // never changed while playing
    SoundMixer mixer_;                                       // used under the device's lock
    const PackedSound* background_ = nullptr;                // the sound on the background channel
};

}  // namespace engine
