// What the audio thread spends on one callback's buffer (2048 frames, as the device asks for
// it), for the sounds the game really plays: the tune alone, the tune under a burst of effects,
// and nothing at all.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/sound/SoundBook.h"
#include "engine/SoundMixer.h"

namespace {

constexpr std::size_t BUFFER_FRAMES = 2048;

// Each clip made once for all the benchmarks, as the game makes it at start-up.
const engine::PackedSound& Clip(const std::string& name) {
    static std::map<std::string, engine::PackedSound> made;
    auto found = made.find(name);
    if (found == made.end())
        found = made.emplace(name, sound::SoundBook::SynthesizePacked(name)).first;
    return found->second;
}

// Mixes buffer after buffer; every channel that ends starts again, so the load stays the same.
void Mixing(benchmark::State& state, int effects) {
    engine::SoundMixer mixer(1);
    mixer.Play(0, Clip("background"), true);
    const char* names[] = {"shoot", "collision", "explose", "combo_1"};
    for (int i = 0; i < effects; ++i)
        mixer.Play(-1, Clip(names[i % 4]), true);
    std::vector<std::int16_t> out(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        mixer.Mix(out.data(), BUFFER_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * BUFFER_FRAMES));
}

void MixTheTune(benchmark::State& state) {
    Mixing(state, 0);
}
BENCHMARK(MixTheTune);

void MixTheTuneAndFourEffects(benchmark::State& state) {
    Mixing(state, 4);
}
BENCHMARK(MixTheTuneAndFourEffects);

void MixSilence(benchmark::State& state) {
    engine::SoundMixer mixer(1);
    std::vector<std::int16_t> out(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        mixer.Mix(out.data(), BUFFER_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixSilence);

}  // namespace
