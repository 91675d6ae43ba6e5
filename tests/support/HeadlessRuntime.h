#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessPlatform.h"

namespace testing_support {

// A headless runtime for tests: simulated clock, fixed seed, a store in memory (or the one
// given), and one empty scene called "Test" that is loaded by the first frame.
class HeadlessRuntime {
  public:
    explicit HeadlessRuntime(std::unique_ptr<engine::PrefStore> prefs = nullptr,
                             std::uint64_t seed = 1, std::int64_t wallSeconds = 1'798'000'000)
        : runtime_(engine::Clock(engine::Clock::Wall::Simulated, wallSeconds), seed,
                   std::move(prefs), {nullptr, &audio_, &platform_}, 720, 1280) {
        audio_.SetJournalEnabled(true);
        runtime_.RegisterScene("Test", [](engine::Scene&) {});
        runtime_.LoadScene("Test");
        runtime_.RunFrame(0);
    }

    engine::Runtime& Runtime() { return runtime_; }
    engine::Scene& Scene() { return *runtime_.ActiveScene(); }
    engine::HeadlessAudio& Audio() { return audio_; }
    engine::HeadlessPlatform& Platform() { return platform_; }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i)
            runtime_.RunFrame(dt);
    }

  private:
    engine::HeadlessAudio audio_;
    engine::HeadlessPlatform platform_;
    engine::Runtime runtime_;
};

}  // namespace testing_support
