/*
 * Checks that packing a stereo sound loses nothing: what a reader gives back must equal the
 * original samples, whatever the size of the reads. Samples are interleaved, two to a frame, so
 * counts in frames are doubled wherever a vector is indexed. Shapes that are hard to predict or
 * oddly long are tried beside a smooth tone, which must also shrink.
 */
#include "engine/PackedSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

engine::SoundBuffer Stereo(std::vector<std::int16_t> samples) {
    engine::SoundBuffer sound;
    sound.samples = std::move(samples);
    return sound;
}

// Everything the reader gives back, read in stretches of `stretch` frames.
std::vector<std::int16_t> Unpack(const engine::PackedSound& packed, std::size_t stretch) {
    engine::PackedSound::Reader reader(packed);
    // Room for one whole stretch beyond the sound, since the last read asks for a full stretch
    // however few frames are left.
    std::vector<std::int16_t> out(2 * packed.Frames() + 2 * stretch, 7);
    std::size_t frames = 0;
    while (!reader.AtEnd()) {
        const std::size_t got = reader.Read(out.data() + 2 * frames, stretch);
        EXPECT_GT(got, 0u);
        frames += got;
    }
    EXPECT_EQ(reader.Read(out.data(), stretch), 0u) << "nothing past the end";
    out.resize(2 * frames);
    return out;
}

TEST(PackedSound, GivesBackEverySampleExactlyWhateverTheStretchesReadAndTheSoundsShape) {
    std::vector<std::int16_t> tone, extremes, steps;
    for (int i = 0; i < 1000; ++i) {
        // The channels differ in pitch and loudness, so swapping them would show.
        tone.push_back(std::int16_t(std::lround(12000 * std::sin(i * 0.05))));
        tone.push_back(std::int16_t(std::lround(9000 * std::sin(i * 0.07 + 1))));
    }
    // The largest errors a prediction can make: full scale flipping sign every sample.
    for (int i = 0; i < 600; ++i) {
        // The left channel steps by 65535 each frame, more than a 16-bit difference can hold.
        extremes.push_back(i % 2 ? std::int16_t(-32768) : std::int16_t(32767));
        extremes.push_back(i % 3 ? std::int16_t(32767) : std::int16_t(-32768));
    }
    // Loud blocks next to silent ones, and a length that ends inside a block.
    for (int i = 0; i < 777; ++i) {
        // Silent for frames 256 to 511 and from 768 on; the loud values run from -9000 to 19379,
        // so they and their negatives fit 16 bits.
        const std::int16_t v = (i / 256) % 2 ? std::int16_t(0) : std::int16_t(i * 37 - 9000);
        steps.push_back(v);
        steps.push_back(std::int16_t(-v));
    }
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
    } cases[] = {{"tone", tone},
                 {"extremes", extremes},
                 {"steps", steps},
                 {"one frame", {-5, 5}},
                 {"silence", std::vector<std::int16_t>(2 * 300, 0)},
                 {"empty", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::PackedSound packed(Stereo(c.samples));
        EXPECT_EQ(packed.Frames(), c.samples.size() / 2);
        // One frame at a time, a size that drifts against stretches of 256, and more than the
        // longest case holds.
        for (const std::size_t stretch : {std::size_t(1), std::size_t(255), std::size_t(1024)})
            EXPECT_EQ(Unpack(packed, stretch), c.samples) << "read " << stretch << " at a time";
    }
    EXPECT_LT(engine::PackedSound(Stereo(tone)).PackedBytes(), tone.size() * 2 * 3 / 4)
        << "a smooth tone packs well under its 16-bit size";
}

TEST(PackedSound, ARewoundReaderStartsOverAndReadsTheSameAgain) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 700; ++i) {
        samples.push_back(std::int16_t(i * 11));
        samples.push_back(std::int16_t(-i * 13));
    }
    const engine::PackedSound packed(Stereo(samples));
    engine::PackedSound::Reader reader(packed);
    std::vector<std::int16_t> first(2 * 300), again(2 * 300);
    reader.Read(first.data(), 300);
    // Moves on to frames 300 to 599, so the rewind has something to undo.
    reader.Read(again.data(), 300);
    reader.Rewind();
    reader.Read(again.data(), 300);
    EXPECT_EQ(again, first);
    // The right sample of frame 299, -3887: two reads that were wrong alike would pass the
    // comparison above but not this.
    EXPECT_EQ(first[2 * 299 + 1], -299 * 13);
}

}  // namespace
