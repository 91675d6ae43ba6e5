/*
 * Checks the audio engine through its journal and snapshots of its mixer, so no sound has to be
 * heard. Each test first opens the audio through the fixture with an SDL driver name, then plays,
 * pauses and changes volume. One test uses a driver that opens, the other a name SDL cannot open.
 */
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Half a second of quiet noise, enough to still be playing when looked at.
engine::SoundBuffer Clip() {
    engine::SoundBuffer sound;
    sound.samples.assign(44100, 100);
    return sound;
}

struct SdlAudioTest : ::testing::Test {
    engine::Log log;
    engine::SdlAudio audio;
    std::map<std::string, int> synthesised;

    bool Open(const char* driver) {
        // Has to come before the audio opens, because SDL picks its driver from this variable at
        // initialisation.
        setenv("SDL_AUDIODRIVER", driver, 1);
        audio.SetJournalEnabled(true);
        return audio.Open(
            {"shoot", "pop", "background", "shoot"},
            [this](std::string_view name) {
                ++synthesised[std::string(name)];
                return engine::PackedSound(Clip());
            },
            log);
    }
};

TEST_F(SdlAudioTest, OneShotsOverlapBesideTheBackgroundLoopWhichPausesAndResumes) {
    ASSERT_TRUE(Open("dummy"));
    // "shoot" is listed twice in Open but synthesised once.
    EXPECT_EQ(synthesised,
              (std::map<std::string, int>{{"background", 1}, {"pop", 1}, {"shoot", 1}}));
    audio.PlayBackground("background", "Background");
    for (int i = 0; i < 5; ++i)
        audio.PlayOneShot(i % 2 ? "shoot" : "pop", 0.5f, "Shot");
    audio.PlayOneShot("unknown", 1, "Unknown");  // in the journal, silent
    engine::SoundMixer now = audio.MixerNow();
    EXPECT_EQ(now.Playing(0), 1);  // the background's own channel
    // -1 counts over all channels: the background plus five one-shots makes 6, and the unknown
    // name adds none.
    EXPECT_EQ(now.Playing(-1), 6);
    // Channel 1 holds the first one-shot, "pop" at 0.5, hence half of full volume.
    EXPECT_EQ(now.Volume(1), engine::SoundMixer::FULL_VOLUME / 2);

    audio.PauseBackground();
    EXPECT_TRUE(audio.MixerNow().Paused(0));
    audio.PlayBackground("background", "Background");
    EXPECT_FALSE(audio.MixerNow().Paused(0));
    EXPECT_EQ(audio.MixerNow().Playing(0), 1);

    audio.SetMasterVolume(0);  // muting silences what is already playing too
    // The earlier snapshot predates the mute, so a new one is taken.
    now = audio.MixerNow();
    for (int channel = 0; channel < engine::SoundMixer::CHANNELS; ++channel)
        EXPECT_EQ(now.Volume(channel), 0) << "channel " << channel;
    audio.PlayOneShot("pop", 1, "Shot");
    // Entries are the labels, not the sound names; resuming adds a second "Background", while
    // pausing and muting add nothing.
    EXPECT_EQ(audio.Journal(),
              (std::vector<std::string>{"Background", "Shot", "Shot", "Shot", "Shot", "Shot",
                                        "Unknown", "Background", "Shot"}));
}

TEST_F(SdlAudioTest, WithoutADeviceItIsSilentAndStillKeepsTheJournal) {
    EXPECT_FALSE(Open("no-such-driver"));
    EXPECT_TRUE(synthesised.empty());  // nothing made that nobody hears
    audio.PlayBackground("background", "Background");
    audio.PlayOneShot("shoot", 1, "PlayShoot");
    audio.PauseBackground();
    audio.SetMasterVolume(0.5f);
    EXPECT_EQ(audio.Journal(), (std::vector<std::string>{"Background", "PlayShoot"}));
}

}  // namespace
