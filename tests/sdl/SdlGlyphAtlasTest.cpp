#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/SdlGlyphAtlas.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "sdl/OffscreenWindow.h"

namespace {

using engine::SdlGlyphAtlas;
using engine::TextAlign;

int Alpha(const engine::PixelRaster::Image& image, int x, int y) {
    return int(image.pixels[std::size_t(y) * image.pitch + x] >> 24);
}

// The glyphs' coverage put together as SDL_ttf does it in a whole text: overlapping glyphs
// (outlines reach into their neighbours') or their coverage.
std::vector<int> Compose(const engine::PixelRaster::Image& atlas,
                         const std::vector<SdlGlyphAtlas::Quad>& quads, int width, int height) {
    std::vector<int> mask(std::size_t(width) * height, 0);
    for (const SdlGlyphAtlas::Quad& quad : quads) {
        for (int y = 0; y < quad.source.h; ++y) {
            for (int x = 0; x < quad.source.w; ++x)
                mask[std::size_t(quad.y + y) * width + quad.x + x] |=
                    Alpha(atlas, quad.source.x + x, quad.source.y + y);
        }
    }
    return mask;
}

// Pixels whose coverage differs between the texture and the composed mask.
int Differences(const engine::SdlTexture& whole, const std::vector<int>& mask) {
    const engine::PixelRaster::Image image = whole.Pixels();
    int differ = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            differ += Alpha(image, x, y) != mask[std::size_t(y) * image.width + x];
    }
    return differ;
}

class SdlGlyphAtlasTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::SdlWindow> window = sdl_test::OffscreenWindow::Open(64, 64);
    engine::SdlRenderer::Options fonts;
    engine::SdlTextCache cache{window ? window->RendererHandle() : nullptr, fonts.regularFont,
                               fonts.boldFont};
};

TEST_F(SdlGlyphAtlasTest, NumbersFromTheAtlasHaveThePixelsOfTheTextRenderedWhole) {
    ASSERT_TRUE(cache.HasFonts());
    // The game's counter sizes at its usual scales, small and large sizes, both fonts, with and
    // without outlines: glyph advances sum in fractions of a pixel, so an error shows as a
    // glyph a pixel off somewhere along a long number.
    const struct {
        int pixelSize;
        bool bold;
        int outline;
    } faces[] = {{14, false, 0}, {17, true, 0}, {26, true, 2}, {29, false, 0},
                 {32, true, 2},  {35, true, 3}, {39, true, 2}, {64, true, 3}};
    // Numbers as the counters show them, then every pair of characters either way round: a
    // kerned pair would show there.
    std::vector<std::string> texts = {"0123456789", "12,345,678", "1:23", "1,250 x 2"};
    for (const char first : SdlGlyphAtlas::CHARACTERS) {
        texts.emplace_back(1, first);
        for (const char second : SdlGlyphAtlas::CHARACTERS)
            texts.back() += std::string{second, first};
    }
    for (const auto& face : faces) {
        SdlGlyphAtlas::Row first;  // a label's first text is rendered whole
        EXPECT_EQ(cache.Glyphs(" ", face.pixelSize, face.bold, face.outline, first), nullptr);
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + " at " + std::to_string(face.pixelSize) +
                         (face.bold ? " bold" : "") + " outline " + std::to_string(face.outline));
            SdlGlyphAtlas::Row row;
            SdlGlyphAtlas* atlas = cache.Glyphs(text, face.pixelSize, face.bold, face.outline, row);
            ASSERT_NE(atlas, nullptr);
            const engine::PixelRaster::Image glyphs = atlas->Texture().Pixels();
            ASSERT_TRUE(glyphs) << "the offscreen renderer keeps textures in memory";
            const engine::SdlTextCache::Run* whole =
                cache.Get(text, face.pixelSize, face.bold, face.outline, TextAlign::Center);
            ASSERT_NE(whole, nullptr);
            ASSERT_EQ(row.width, whole->fill.Width());
            ASSERT_EQ(row.height, whole->fill.Height());
            EXPECT_EQ(Differences(whole->fill, Compose(glyphs, *row.fill, row.width, row.height)),
                      0);
            if (face.outline > 0) {
                EXPECT_EQ(Differences(whole->outline,
                                      Compose(glyphs, *row.outline, row.width, row.height)),
                          0);
            } else {
                EXPECT_TRUE(row.outline->empty());
            }
        }
    }
}

TEST_F(SdlGlyphAtlasTest, AnAtlasComesWithALabelsSecondNumberOnePerFontSizeAndOutline) {
    ASSERT_TRUE(cache.HasFonts());
    SdlGlyphAtlas::Row row;
    for (const char* other : {"", "SCORE", "12\n34", "1;2", "x3!", "٣"}) {
        EXPECT_EQ(cache.Glyphs(other, 20, false, 0, row), nullptr) << other;
        EXPECT_EQ(cache.Glyphs(other, 20, false, 0, row), nullptr) << other;
    }
    EXPECT_EQ(cache.Glyphs("120", 20, false, 0, row), nullptr) << "the first number alone";
    EXPECT_EQ(cache.Glyphs("120", 20, false, 0, row), nullptr) << "the same number again";
    EXPECT_EQ(cache.Atlases(), 0u);

    SdlGlyphAtlas* twenty = cache.Glyphs("121", 20, false, 0, row);
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(cache.Glyphs("120", 20, false, 0, row), twenty);
    EXPECT_EQ(cache.Glyphs("9:41", 20, false, 0, row), twenty);
    for (const auto& [size, bold, outline] :
         {std::tuple{20, true, 0}, {21, false, 0}, {20, false, 2}}) {
        cache.Glyphs("120", size, bold, outline, row);
        EXPECT_NE(cache.Glyphs("121", size, bold, outline, row), twenty);
    }
    EXPECT_EQ(cache.Atlases(), 4u);

    // A text whose size is tweened is seen once a size: it makes no atlas. Those no longer
    // drawn are dropped, the one in use stays.
    for (int frame = 0; frame < 300; ++frame) {
        cache.BeginFrame();
        EXPECT_EQ(cache.Glyphs("120", 30 + frame, false, 0, row), nullptr);
        cache.Glyphs(std::to_string(frame), 20, false, 0, row);
    }
    EXPECT_EQ(cache.Atlases(), 1u);
    EXPECT_EQ(cache.Glyphs("7", 20, false, 0, row), twenty);
}

}  // namespace
