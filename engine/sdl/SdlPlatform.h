#pragma once

#include "engine/Platform.h"

namespace engine {

class SdlFramePacer;
class SdlWindow;

// The desktop's platform services: the browser, the clipboard, the screen saver, the frame
// rate, and a quit request that the host's loop honours.
class SdlPlatform : public Platform {
  public:
    SdlPlatform(const SdlWindow& window, SdlFramePacer& pacer) : window_(window), pacer_(pacer) {}

    void OpenUrl(std::string_view url) override;
    void SetClipboardText(std::string_view text) override;
    void Quit() override { quitRequested_ = true; }
    void SetTargetFrameRate(int framesPerSecond) override;
    void SetScreenNeverSleeps(bool neverSleeps) override;
    Rect SafeArea() const override;

    bool QuitRequested() const { return quitRequested_; }

  private:
    const SdlWindow& window_;
    SdlFramePacer& pacer_;
    bool quitRequested_ = false;
};

}  // namespace engine
