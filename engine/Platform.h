#pragma once

#include <string>
#include <string_view>

#include "engine/Vec2.h"

namespace engine {

// What the game asks of the device besides drawing and sound.
class Platform {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    virtual ~Platform() = default;

    virtual void OpenUrl(std::string_view url) = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    // Offers the text to other apps through the system's share sheet (Android's send intent);
    // false where the platform has none.
    virtual bool ShareText(std::string_view) { return false; }
    virtual void Quit() = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetScreenNeverSleeps(bool neverSleeps) = 0;
    // The part of the screen that is not covered by notches or bars, in pixels from the
    // bottom-left corner.
    virtual Rect SafeArea() const = 0;
    virtual bool IsAndroid() const { return false; }
    virtual bool IsIOS() const { return false; }
};

}  // namespace engine
