#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 32;  // one-shots overlap freely: bursts of pops, ticks and combos
constexpr int BACKGROUND_CHANNEL = 0;
constexpr int BUFFER_FRAMES = 1024;

int MixerVolume(float volume) {
    return int(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(const std::vector<std::string>& clips, const Synthesizer& synthesize,
                    Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No audio (") + SDL_GetError() + "): the game plays silent");
        return false;
    }
    // No format changes allowed: SDL converts for the device, so the clips play as made.
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
        log.Warning(std::string("No audio device (") + Mix_GetError() + "): the game plays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(BACKGROUND_CHANNEL + 1);
    for (const std::string& name : clips) {
        if (clips_.count(name))
            continue;
        SoundBuffer sound = synthesize(name);
        if (sound.samples.empty() || sound.sampleRate != FREQUENCY) {
            log.Warning("The clip " + name + " is not 44.1 kHz stereo sound; it stays silent");
            continue;
        }
        Clip& clip = clips_[name];
        clip.samples = std::move(sound.samples);
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       Uint32(clip.samples.size() * sizeof(std::int16_t)));
    }
    DoSetMasterVolume(MasterVolume());
    return true;
}

Mix_Chunk* SdlAudio::Find(std::string_view clip) const {
    const auto found = clips_.find(clip);
    return found == clips_.end() ? nullptr : found->second.chunk;
}

void SdlAudio::DoPlayOneShot(std::string_view clip, float volume) {
    Mix_Chunk* chunk = open_ ? Find(clip) : nullptr;
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        Mix_Volume(channel, MixerVolume(volume * MasterVolume()));
}

void SdlAudio::DoPlayBackground(std::string_view clip) {
    Mix_Chunk* chunk = open_ ? Find(clip) : nullptr;
    if (!chunk)
        return;
    if (chunk == background_ && Mix_Paused(BACKGROUND_CHANNEL)) {
        Mix_Resume(BACKGROUND_CHANNEL);
        return;
    }
    background_ = chunk;
    Mix_PlayChannel(BACKGROUND_CHANNEL, chunk, -1);
}

void SdlAudio::DoPauseBackground() {
    if (open_)
        Mix_Pause(BACKGROUND_CHANNEL);
}

void SdlAudio::DoSetMasterVolume(float volume) {
    if (!open_)
        return;
    // Every channel, the playing one-shots included: muting is heard at once.
    Mix_Volume(-1, MixerVolume(volume));
    // Nothing streams as music today; keeping it in step means nothing added there escapes.
    Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace engine
