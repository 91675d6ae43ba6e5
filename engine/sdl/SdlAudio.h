#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/SoundBuffer.h"

struct Mix_Chunk;

namespace engine {

class Log;

// Audio through SDL_mixer at 44.1 kHz stereo: every clip is synthesised once at start-up into a
// chunk; one-shots take any free channel, the background loop has a channel of its own. With no
// audio device it stays silent and still keeps the journal.
class SdlAudio : public Audio {
  public:
    using Synthesizer = std::function<SoundBuffer(std::string_view clip)>;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device and synthesises the clips; false (silence) when there is no device.
    bool Open(const std::vector<std::string>& clips, const Synthesizer& synthesize, Log& log);
    bool HasDevice() const { return open_; }

  protected:
    void DoPlayOneShot(std::string_view clip, float volume) override;
    void DoPlayBackground(std::string_view clip) override;
    void DoPauseBackground() override;
    void DoSetMasterVolume(float volume) override;

  private:
    struct Clip {
        std::vector<std::int16_t> samples;  // the chunk plays from here without a copy
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Find(std::string_view clip) const;

    bool open_ = false;
    std::map<std::string, Clip, std::less<>> clips_;
    Mix_Chunk* background_ = nullptr;  // the chunk on the background channel, paused or not
};

}  // namespace engine
