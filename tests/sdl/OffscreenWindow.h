#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlWindow.h"

namespace sdl_test {

// A real window and renderer on SDL's offscreen video driver: drawn and read back like any
// other, shown nowhere, so the backend's classes are tested without a display.
class OffscreenWindow {
  public:
    static std::unique_ptr<engine::SdlWindow> Open(
        int drawableWidth, int drawableHeight,
        engine::SdlWindow::Options::Drawing drawing =
            engine::SdlWindow::Options::Drawing::Automatic) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlWindow::Options options;
        options.title = "test";
        options.drawing = drawing;
        options.drawableWidth = drawableWidth;
        options.drawableHeight = drawableHeight;
        options.resizable = false;
        std::string error;
        auto window = engine::SdlWindow::Open(options, error);
        EXPECT_TRUE(window) << error;
        return window;
    }
};

}  // namespace sdl_test
