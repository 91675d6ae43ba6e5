#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/SdlScaledTextures.h"
#include "engine/sdl/SdlTexture.h"

namespace {

// The scaled part keeps the texels, their alpha included, at the size asked for; it is made once
// for a size, and dropped once it is not drawn for a while.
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
        engine::SdlScaledTextures scaled(renderer);
        const SDL_Rect whole{0, 0, 4, 2};
        SDL_Texture* big = scaled.Get(texture.Get(), texture.Serial(), whole, 8, 4);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(scaled.Get(texture.Get(), texture.Serial(), whole, 8, 4), big);
        EXPECT_NE(scaled.Get(texture.Get(), texture.Serial(), whole, 6, 3), big);
        int width = 0, height = 0;
        SDL_QueryTexture(big, nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 4);
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(texture.Get(), &blend);
        EXPECT_EQ(blend, SDL_BLENDMODE_BLEND) << "the texture's own blending is given back";

        SDL_SetTextureBlendMode(big, SDL_BLENDMODE_NONE);
        const SDL_Rect read{0, 0, 8, 4};
        SDL_RenderCopy(renderer, big, nullptr, &read);
        SDL_RenderFlush(renderer);
        std::uint32_t drawn[8 * 4];
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_ARGB8888, drawn, 8 * 4), 0);
        EXPECT_EQ(drawn[0], red);
        EXPECT_EQ(drawn[8 * 4 - 1], clearBlue);

        for (int frame = 0; frame < 200; ++frame)
            scaled.BeginFrame();
        EXPECT_EQ(scaled.Size(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
