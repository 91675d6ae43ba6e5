#pragma once

#include "engine/Audio.h"

namespace engine {

// Audio with no device: the base class keeps the journal of what played; nothing is heard.
class HeadlessAudio : public Audio {
  protected:
    void DoPlayOneShot(std::string_view, float) override {}
    void DoPlayBackground(std::string_view) override {}
    void DoPauseBackground() override {}
    void DoSetMasterVolume(float) override {}
};

}  // namespace engine
