#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/SdlScaledTextures.h"
#include "engine/sdl/SdlTexture.h"

namespace {

// The scaled part keeps the texels, their alpha included, at the size asked for; it is made once
// for a size, and dropped once it is not drawn for a while. The texture of a CPU renderer gives
// its texels without a copy, and the texture's own blending is left alone.
TEST(SdlScaledTextures, ScalesAPartOnceToItsSizeKeepingAlphaAndDropsItWhenNoLongerDrawn) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        const std::uint32_t red = 0xFFFF0000, clearBlue = 0x400000FF;
        const std::vector<std::uint32_t> texels = {red, red, clearBlue, clearBlue,
                                                   red, red, clearBlue, clearBlue};
        engine::SdlTexture texture(renderer, 4, 2, texels.data());
        ASSERT_TRUE(texture);
        const engine::PixelRaster::Image image = texture.Pixels();
        ASSERT_TRUE(image);
        EXPECT_EQ(image.pixels[image.pitch + 3], clearBlue);

        engine::SdlScaledTextures scaled;
        const engine::PixelRaster::Rect whole{0, 0, 4, 2};
        const engine::PixelRaster::Image* got = scaled.Get(image, texture.Serial(), whole, 8, 4);
        ASSERT_NE(got, nullptr);
        const engine::PixelRaster::Image big = *got;  // a call's image lasts until the next call
        EXPECT_EQ(scaled.Get(image, texture.Serial(), whole, 8, 4)->pixels, big.pixels);
        EXPECT_NE(scaled.Get(image, texture.Serial(), whole, 6, 3)->pixels, big.pixels);
        EXPECT_EQ(big.width, 8);
        EXPECT_EQ(big.height, 4);
        EXPECT_EQ(big.pixels[0], red);
        EXPECT_EQ(big.pixels[big.pitch * 3 + 7], clearBlue);
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(texture.Get(), &blend);
        EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);

        for (int frame = 0; frame < 200; ++frame)
            scaled.BeginFrame();
        EXPECT_EQ(scaled.Size(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A frame mostly draws what the one before drew, in the same order, and each call finds the
// part it found then; what changed under that place (another texture, a new one, the order,
// a part dropped meanwhile) is scaled anew, never taken from the last frame.
TEST(SdlScaledTextures, EachCallGetsItsOwnPartWhateverTheFrameBeforeDrewInItsPlace) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, green = 0xFF00FF00;
        auto plain = [&](std::uint32_t colour) {
            const std::vector<std::uint32_t> texels(4, colour);
            return engine::SdlTexture(renderer, 2, 2, texels.data());
        };
        engine::SdlTexture first = plain(red), second = plain(blue);
        engine::SdlScaledTextures scaled;
        const engine::PixelRaster::Rect whole{0, 0, 2, 2};
        // The colour of each part the frame's calls get, in order.
        auto frame = [&](const std::vector<const engine::SdlTexture*>& textures) {
            scaled.BeginFrame();
            std::vector<std::uint32_t> got;
            for (const engine::SdlTexture* texture : textures) {
                const engine::PixelRaster::Image* image =
                    scaled.Get(texture->Pixels(), texture->Serial(), whole, 5, 5);
                got.push_back(image ? image->pixels[2 * image->pitch + 2] : 0);
            }
            return got;
        };
        using Colours = std::vector<std::uint32_t>;
        EXPECT_EQ(frame({&first, &second}), (Colours{red, blue}));
        EXPECT_EQ(frame({&first, &second}), (Colours{red, blue}));
        EXPECT_EQ(frame({&second, &first}), (Colours{blue, red})) << "the order swapped";
        first = plain(green);
        EXPECT_EQ(frame({&second, &first}), (Colours{blue, green})) << "a new texture in place";
        // Long drawn alone, the second is dropped; called in its old place, it is made again.
        for (int i = 0; i < 30; ++i)
            frame({&first});
        EXPECT_EQ(scaled.Size(), 1u);
        EXPECT_EQ(frame({&first, &second}), (Colours{green, blue}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
