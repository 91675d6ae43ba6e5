/*
 * Synthesises the clips once, then mixes them from SDL's audio callback. The game's thread and the
 * callback share the mixer: SDL holds the device's lock while Fill runs, and the play, pause and
 * volume calls take the same lock around their changes. Open has to succeed before anything
 * sounds; until then device_ is 0 and those calls return early.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int BACKGROUND_CHANNEL = 0;
// 46 ms a callback: half the wakes of 1024 frames, the latency of many desktop games' sound.
constexpr int BUFFER_FRAMES = 2048;

// Clamps before scaling, so 1.5 gives FULL_VOLUME and -1 gives 0; NaN gives 0 too, as fmax returns
// its other operand.
int MixerVolume(float volume) {
    return int(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * SoundMixer::FULL_VOLUME));
}

// Holds the device's callback off while the game changes what plays.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

// The device closes here, before the members are destroyed, because the callback reads mixer_
// until then.
SdlAudio::~SdlAudio() {
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(const std::vector<std::string>& clips, const Synthesizer& synthesize,
                    Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No audio (") + SDL_GetError() + "): the game plays silent");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = FREQUENCY;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = this;
    // No format changes allowed: SDL converts for the device, so the clips play as made.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        log.Warning(std::string("No audio device (") + SDL_GetError() + "): the game plays silent");
        // Balances the SDL_InitSubSystem above; the destructor skips it when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so no callback runs yet and the mixer and the clips can be set up
    // without the lock.
    mixer_ = SoundMixer(BACKGROUND_CHANNEL + 1);
    for (const std::string& name : clips) {
        // A name listed twice is synthesised once, unless its first sound was rejected.
        if (clips_.count(name))
            continue;
        PackedSound sound = synthesize(name);
        if (sound.Frames() == 0 || sound.SampleRate() != FREQUENCY) {
            log.Warning("The clip " + name + " is not 44.1 kHz stereo sound; it stays silent");
            continue;
        }
        // Map nodes do not move, so the pointers Find hands out, background_ among them, stay
        // valid.
        clips_.emplace(name, std::move(sound));
    }
    // A master volume set before the device opened was not passed on to the mixer, so it is
    // applied now, before the first callback.
    DoSetMasterVolume(MasterVolume());
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // A stereo frame of 16-bit samples takes 4 bytes: 8192 bytes are 2048 frames.
    audio.mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                     std::size_t(bytes) / (2 * sizeof(std::int16_t)));
}

SoundMixer SdlAudio::MixerNow() const {
    if (device_ == 0)
        return mixer_;
    // The copy is made before the lock is released, so the callback cannot change the mixer
    // halfway through it.
    const DeviceLock lock(device_);
    return mixer_;
}

const PackedSound* SdlAudio::Find(std::string_view clip) const {
    const auto found = clips_.find(clip);
    return found == clips_.end() ? nullptr : &found->second;
}

void SdlAudio::DoPlayOneShot(std::string_view clip, float volume) {
    const PackedSound* sound = device_ ? Find(clip) : nullptr;
    if (!sound)
        return;
    const DeviceLock lock(device_);
    const int channel = mixer_.Play(-1, *sound, false);
    // A negative channel means the one-shot is dropped. The volume is set under the same lock as
    // Play, so the callback cannot mix the sound before it; 0.5 at a master volume of 0.5 plays at
    // 0.25.
    if (channel >= 0)
        mixer_.SetVolume(channel, MixerVolume(volume * MasterVolume()));
}

void SdlAudio::DoPlayBackground(std::string_view clip) {
    const PackedSound* sound = device_ ? Find(clip) : nullptr;
    if (!sound)
        return;
    const DeviceLock lock(device_);
    // Only the same clip, and only while paused, goes on from where it was; otherwise Play is
    // called afresh.
    if (sound == background_ && mixer_.Paused(BACKGROUND_CHANNEL)) {
        mixer_.Resume(BACKGROUND_CHANNEL);
        return;
    }
    background_ = sound;
    mixer_.Play(BACKGROUND_CHANNEL, *sound, true);
}

void SdlAudio::DoPauseBackground() {
    if (device_ == 0)
        return;
    const DeviceLock lock(device_);
    mixer_.Pause(BACKGROUND_CHANNEL);
}

void SdlAudio::DoSetMasterVolume(float volume) {
    if (device_ == 0)
        return;
    // Every channel, the playing one-shots included: muting is heard at once.
    const DeviceLock lock(device_);
    mixer_.SetVolume(-1, MixerVolume(volume));
}

}  // namespace engine
