/*
 * Draws texts through one cache on an offscreen window's renderer and tells a reused entry from a
 * new one by comparing the pointers that Get returns. The steps build on each other: the entry
 * made first must outlive two thousand frames of other texts before the last loop overfills the
 * cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "sdl/OffscreenWindow.h"

namespace {

TEST(SdlTextCache, ReusesATextDrawnBeforeAndDropsTextsNoLongerDrawn) {
    auto window = sdl_test::OffscreenWindow::Open(64, 64);
    ASSERT_TRUE(window);
    const engine::SdlRenderer::Options fonts;
    engine::SdlTextCache cache(window->RendererHandle(), fonts.regularFont, fonts.boldFont);
    ASSERT_TRUE(cache.HasFonts());
    const auto* score = cache.Get("SCORE", 20, false, 0, engine::TextAlign::Center);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(cache.Get("SCORE", 20, false, 0, engine::TextAlign::Center), score);
    EXPECT_NE(cache.Get("SCORE", 20, true, 0, engine::TextAlign::Center), score);
    EXPECT_NE(cache.Get("SCORE", 20, false, 2, engine::TextAlign::Center)->outline.Get(), nullptr);
    EXPECT_EQ(cache.Get("", 20, false, 0, engine::TextAlign::Center), nullptr);
    // The plain, the bold and the outlined SCORE; the repeated call and the empty text added
    // nothing.
    EXPECT_EQ(cache.Size(), 3u);

    // A counter that changes every frame: the cache stays bounded, the text in use stays.
    for (int frame = 0; frame < 2000; ++frame) {
        cache.BeginFrame();
        cache.Get("SCORE", 20, false, 0, engine::TextAlign::Center);
        cache.Get(std::to_string(frame), 20, false, 0, engine::TextAlign::Center);
    }
    EXPECT_LE(cache.Size(), 512u / 2) << "the counter's past values are dropped";
    cache.BeginFrame();
    EXPECT_EQ(cache.Get("SCORE", 20, false, 0, engine::TextAlign::Center), score);

    // Many texts within one frame: the least recently used go past the bound.
    for (int text = 0; text < 600; ++text)
        cache.Get(std::to_string(text), 20, false, 0, engine::TextAlign::Center);
    // No BeginFrame runs between these 600 calls, so the bound has to hold inside a single frame.
    EXPECT_LE(cache.Size(), 512u);
}

}  // namespace
