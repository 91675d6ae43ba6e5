#pragma once

#include <string>

#include "app/GameApp.h"
#include "app/SessionHost.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessPlatform.h"

namespace GAME {

// plindo-sim's host: the game on the headless backend, a fixed frame step, simulated clocks.
class SimHost : public SessionHost {
  public:
    explicit SimHost(const SessionOptions& options);

    engine::Runtime& GetRuntime() override { return app.GetRuntime(); }
    std::uint64_t Seed() const override { return app.Seed(); }
    void Frame(float dt) override;
    bool Screenshot(const std::string& path, std::string& error) override;

  private:
    engine::HeadlessAudio audio;
    engine::HeadlessPlatform platform;
    GameApp app;
};

}  // namespace GAME
