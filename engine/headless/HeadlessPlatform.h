/*
 * Answers platform requests by writing them into public fields for the caller to read back, so
 * nothing outside the object changes.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace engine {

// Platform services with no device behind them: every request is remembered for inspection.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(int screenWidth = 720, int screenHeight = 1280)
        : width_(screenWidth), height_(screenHeight) {}

    // Appends, so repeated requests stay in order, duplicates included; the clipboard and the
    // settings below keep just the latest value.
    void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }
    void SetClipboardText(std::string_view text) override { clipboard.assign(text); }
    // Raises a flag and returns: whoever runs the loop has to look at it and stop.
    void Quit() override { quitRequested = true; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void SetScreenNeverSleeps(bool never) override { screenNeverSleeps = never; }
    // The whole screen counts as safe, so a SetScreenSize shows here at once.
    Rect SafeArea() const override { return {0, 0, float(width_), float(height_)}; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    std::vector<std::string> openedUrls;
    std::string clipboard;
    bool quitRequested = false;
    int targetFrameRate = 0;
    bool screenNeverSleeps = false;

  private:
    int width_;
    int height_;
};

}  // namespace engine
