/*
 * Plays packed sounds on a mixer and compares the 16-bit samples it writes with values worked out
 * by hand. Samples are interleaved, left then right, so frame n has its left value at 2 * n and
 * its right value at 2 * n + 1. Constant sounds make volume and clamping easy to predict, while
 * ramps, whose value is the frame number, show which position is being played. The last test
 * compares the mixer with itself, cutting the same output into buffers of different lengths.
 */
#include "engine/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using engine::PackedSound;
using engine::SoundMixer;

// `frames` frames of the same left and right value.
PackedSound Steady(std::size_t frames, std::int16_t left, std::int16_t right) {
    engine::SoundBuffer sound;
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples.push_back(left);
        sound.samples.push_back(right);
    }
    return PackedSound(sound);
}

std::vector<std::int16_t> Mix(SoundMixer& mixer, std::size_t frames) {
    // The buffer starts at 99, not 0, so a sample that Mix leaves unwritten cannot pass for
    // silence.
    std::vector<std::int16_t> out(2 * frames, 99);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, AddsTheChannelsAtTheirVolumesHeldToTheSixteenBitRange) {
    const PackedSound loud = Steady(600, 30000, -30000), soft = Steady(600, 1001, -1001);
    SoundMixer mixer;
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0, 0, 0})) << "silence when idle";
    mixer.Play(-1, soft, false);
    // Half of 1001 is 500.5, which becomes 500, and -1001 becomes -500; rounding down would give
    // -501.
    mixer.SetVolume(0, SoundMixer::FULL_VOLUME / 2);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{500, -500})) << "scaled, cut toward 0";
    mixer.Play(-1, loud, false);
    mixer.Play(-1, loud, false);
    // The soft channel still plays, so the sums are 60500 and -60500 before they are held to the
    // range.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{32767, -32768}));
    // Here -1 addresses all channels, while in Play it asks for a free one.
    mixer.SetVolume(-1, 0);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
    EXPECT_EQ(mixer.Playing(-1), 3) << "silent channels still play on";
}

TEST(SoundMixer, AOneShotEndsAndFreesItsChannelALoopRunsSeamlesslyIntoItsStart) {
    engine::SoundBuffer ramp;
    for (std::int16_t i = 0; i < 300; ++i) {
        ramp.samples.push_back(i);
        ramp.samples.push_back(std::int16_t(-i));
    }
    const PackedSound loop(ramp), shot = Steady(100, 7, 7);
    SoundMixer mixer(1);
    mixer.Play(0, loop, true);
    EXPECT_EQ(mixer.Play(-1, shot, false), 1) << "past the reserved channel";
    // 700 frames are two whole loops of 300 and 100 more, so the last frame is ramp frame 99.
    const std::vector<std::int16_t> out = Mix(mixer, 700);
    EXPECT_EQ(out[2 * 99], 99 + 7);
    EXPECT_EQ(out[2 * 100], 100) << "the shot is over";
    EXPECT_EQ(mixer.Playing(1), 0);
    EXPECT_EQ(out[2 * 300], 0) << "the loop starts over";
    EXPECT_EQ(out[2 * 699 + 1], -99);
    EXPECT_EQ(mixer.Playing(0), 1);
}

TEST(SoundMixer, APausedChannelHoldsItsPlaceAndEveryChannelCanBeTaken) {
    engine::SoundBuffer ramp;
    for (std::int16_t i = 0; i < 50; ++i) {
        ramp.samples.push_back(i);
        ramp.samples.push_back(i);
    }
    const PackedSound sound(ramp);
    SoundMixer mixer(1);
    mixer.Play(0, sound, true);
    Mix(mixer, 10);
    mixer.Pause(0);
    EXPECT_TRUE(mixer.Paused(0));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
    mixer.Resume(0);
    // Ten frames played values 0 to 9, so 10 comes next; the silent frame mixed during the pause
    // used up none of the sound.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{10, 10}));

    for (int i = 1; i < SoundMixer::CHANNELS; ++i)
        EXPECT_EQ(mixer.Play(-1, sound, false), i);
    EXPECT_EQ(mixer.Play(-1, sound, false), -1) << "all taken: the sound is dropped";
    EXPECT_EQ(mixer.Play(-1, PackedSound(), false), -1) << "nothing to play";
}

TEST(SoundMixer, GivesTheSameSamplesWhateverLengthTheDeviceAsksForAtATime) {
    // A looped tune and a one-shot of uneven samples, their ends and blocks off every buffer's
    // edge, mixed in one go and in the device's buffers of several lengths.
    engine::SoundBuffer tune, shot;
    // 8192 frames take the 3001-frame tune through two full loops and 2190 frames of a third, and
    // the 1777-frame shot past its end.
    for (int i = 0; i < 3001; ++i) {
        tune.samples.push_back(std::int16_t((i * 37) % 2000 - 1000));
        tune.samples.push_back(std::int16_t((i * i) % 513));
    }
    for (int i = 0; i < 1777; ++i) {
        shot.samples.push_back(std::int16_t(i % 300));
        shot.samples.push_back(std::int16_t(-(i % 211)));
    }
    const PackedSound loop(tune), once(shot);
    constexpr std::size_t FRAMES = 8192;
    auto mixed = [&](std::size_t buffer) {
        SoundMixer mixer(1);
        mixer.Play(0, loop, true);
        mixer.SetVolume(0, SoundMixer::FULL_VOLUME / 2);
        mixer.Play(-1, once, false);
        std::vector<std::int16_t> all;
        for (std::size_t done = 0; done < FRAMES; done += buffer) {
            // The last part may be shorter: buffers of 1000 give eight full parts and one of 192
            // frames.
            const std::vector<std::int16_t> part = Mix(mixer, std::min(buffer, FRAMES - done));
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<std::int16_t> whole = mixed(FRAMES);
    for (std::size_t buffer : {1024u, 2048u, 1000u})
        EXPECT_EQ(mixed(buffer), whole) << buffer << " frames a buffer";
}

}  // namespace
