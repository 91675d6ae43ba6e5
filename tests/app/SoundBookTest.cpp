/*
 * Checks the synthesized sound clips by measuring their samples. Names lists the clips, Synthesize
 * renders one to interleaved 16-bit stereo, and SynthesizePacked gives the same clip in packed
 * form, which a Reader unpacks again. Loudness is judged by peak and RMS, and brightness by how
 * often the signal crosses zero. Separate tests cover the loop point of the background music and
 * the rising order of the combo clips.
 */
#include "app/sound/SoundBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/PackedSound.h"

namespace {

using sound::SoundBook;

// The largest positive 16-bit sample; the loudness limits below are fractions of it.
constexpr double FULL = 32767;

// Root mean square over both channels together. Dividing by at least 1 makes an empty clip give 0
// instead of NaN.
double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (const std::int16_t x : s) {
        sum += double(x) * x;
    }
    return std::sqrt(sum / double(std::max<std::size_t>(1, s.size())));
}

// Dominant brightness: how often the mono mix crosses zero, a second.
double Crossings(const engine::SoundBuffer& b) {
    int count = 0;
    double previous = 0;
    // Steps one stereo frame at a time. Writing i + 1 < size avoids subtracting from an unsigned
    // size, which would wrap round for an empty clip.
    for (std::size_t i = 0; i + 1 < b.samples.size(); i += 2) {
        const double mono = double(b.samples[i]) + b.samples[i + 1];
        // Zero counts as not positive, so silence adds no crossings. A 440 Hz sine crosses about
        // 880 times a second.
        if ((mono > 0) != (previous > 0)) {
            ++count;
        }
        previous = mono;
    }
    return count / b.Seconds();
}

TEST(SoundBook, NamesEveryClipTheGamePlays) {
    // The two iterators come from separate calls, so Names must hand back the same container both
    // times.
    std::set<std::string> names(SoundBook::Names().begin(), SoundBook::Names().end());
    for (const char* clip :
         {"button",          "shoot",   "collision",  "explose",   "egg_explose",
          "egg_new_explose", "bomb",    "start_game", "game_over", "alert_game_over",
          "alert_new_ball",  "time",    "tick",       "combo_1",   "combo_2",
          "combo_3",         "combo_4", "combo_5",    "combo_6",   "combo_7",
          "background"}) {
        EXPECT_TRUE(names.count(clip)) << clip;
    }
    // The set drops repeats, so equal sizes mean that the list has none.
    EXPECT_EQ(names.size(), SoundBook::Names().size()) << "no name twice";
    EXPECT_TRUE(SoundBook::Synthesize("no_such_clip").samples.empty());
}

// Audible, never clipped, no click where it starts or stops, and the same on every run.
TEST(SoundBook, EveryClipIsCleanAudibleStereo) {
    for (const std::string& name : SoundBook::Names()) {
        SCOPED_TRACE(name);
        const engine::SoundBuffer clip = SoundBook::Synthesize(name);
        ASSERT_EQ(clip.sampleRate, 44100);
        ASSERT_EQ(clip.samples.size() % 2, 0u);
        // More than 2000 frames, about 45 ms at 44100 Hz. It also guarantees that the minimum,
        // maximum and end samples read below exist.
        ASSERT_GT(clip.samples.size(), 2u * 2000);
        EXPECT_LT(clip.Seconds(), 40.0);
        const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
        // The larger of the lowest and highest excursion, since a waveform need not be
        // symmetrical. It has to lie between about 3277 and 31784.
        const double peak = std::max(-double(*low), double(*high));
        EXPECT_LT(peak, 0.97 * FULL) << "clipped or nearly";
        EXPECT_GT(peak, 0.1 * FULL) << "too quiet to hear over the music";
        EXPECT_GT(Rms(clip.samples), 0.01 * FULL);
        // The left and right samples of the first and the last frame. They must stay below 327,
        // because a waveform that starts or ends far from zero is heard as a click.
        for (const std::size_t at :
             {std::size_t(0), std::size_t(1), clip.samples.size() - 2, clip.samples.size() - 1}) {
            EXPECT_LT(std::abs(int(clip.samples[at])), int(0.01 * FULL)) << "sample " << at;
        }
        if (name != "background") {
            EXPECT_EQ(clip.samples, SoundBook::Synthesize(name).samples)
                << "synthesis must not vary between runs";
        }
    }
}

// Played end to end, the last sample runs into the first as smoothly as any two neighbours inside.
TEST(SoundBook, BackgroundLoopsWithoutAJumpAtTheSeam) {
    const engine::SoundBuffer music = SoundBook::Synthesize("background");
    const auto& s = music.samples;
    EXPECT_GE(music.Seconds(), 20.0);
    EXPECT_LE(music.Seconds(), 40.0);
    double typicalStep = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        // Samples two apart belong to the same channel, so this averages the step between
        // neighbouring frames.
        typicalStep += std::fabs(double(s[i]) - s[i - 2]);
    }
    typicalStep /= double(s.size() - 2);
    for (int channel = 0; channel < 2; ++channel) {
        // For channel 0 this compares the first left sample with the last left one, and for
        // channel 1 the same on the right.
        const double seam =
            std::fabs(double(s[std::size_t(channel)]) - s[s.size() - 2 + std::size_t(channel)]);
        // The constant 8 gives some leeway when the music moves little: with a typical step of 100
        // the seam may reach just under 308.
        EXPECT_LT(seam, 3 * typicalStep + 8) << "channel " << channel;
    }
    // Quieter than the effects, so they always read over it.
    for (const char* effect : {"explose", "shoot", "combo_1"}) {
        EXPECT_LT(Rms(s), Rms(SoundBook::Synthesize(effect).samples)) << effect;
    }
}

TEST(SoundBook, ComboStingersClimbLevelByLevel) {
    // Starting from zero lets level 1 pass with any crossings and any length; the real comparisons
    // begin at level 2.
    double previousBrightness = 0, previousLength = 0;
    for (int level = 1; level <= 7; ++level) {
        const engine::SoundBuffer combo = SoundBook::Synthesize("combo_" + std::to_string(level));
        const double brightness = Crossings(combo);
        EXPECT_GT(brightness, previousBrightness) << "combo_" << level;
        // Brightness must rise strictly, but a clip may be up to 0.1 s shorter than the one before
        // it.
        EXPECT_GE(combo.Seconds(), previousLength - 0.1) << "combo_" << level;
        previousBrightness = brightness;
        previousLength = combo.Seconds();
    }
}

// The game keeps its clips packed, made straight from the mix: each one must come back sample
// for sample as the 16-bit clip.
TEST(SoundBook, EveryClipIsKeptPackedInUnderThreeQuartersOfItsSizeAndComesBackExactly) {
    for (const std::string& name : SoundBook::Names()) {
        SCOPED_TRACE(name);
        const engine::SoundBuffer clip = SoundBook::Synthesize(name);
        const engine::PackedSound packed = SoundBook::SynthesizePacked(name);
        EXPECT_EQ(packed.SampleRate(), clip.sampleRate);
        // A sample takes two bytes, so 4000 samples are 8000 bytes and must pack into fewer than
        // 6000.
        EXPECT_LT(packed.PackedBytes(), clip.samples.size() * 2 * 3 / 4);
        std::vector<std::int16_t> back(clip.samples.size());
        engine::PackedSound::Reader reader(packed);
        // Asks for one frame more than there is: the reader must stop at the end and report the
        // true count, as the buffer has room for exactly the clip.
        EXPECT_EQ(reader.Read(back.data(), packed.Frames() + 1), clip.samples.size() / 2);
        EXPECT_TRUE(back == clip.samples);
    }
    EXPECT_EQ(SoundBook::SynthesizePacked("no_such_clip").Frames(), 0u);
}

}  // namespace
