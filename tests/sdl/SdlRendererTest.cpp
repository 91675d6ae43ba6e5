#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SpriteRegistry.h"
#include "engine/sdl/SdlRenderer.h"
#include "sdl/AllocationCounter.h"
#include "sdl/OffscreenWindow.h"
#include "sdl/Rgb.h"

using engine::Color;
using engine::FillMethod;
using engine::SpriteDraw;
using engine::TextAlign;
using engine::TextDraw;
using engine::Transform2D;
using engine::Vec2;

namespace {

constexpr Color BAR{0, 0, 1, 1};  // blue, unlike anything drawn here

using sdl_test::Rgb;

// A 360 x 640 drawable: the 720 x 1280 canvas at half scale, no bars. World (x, y) lands on
// pixel (180 + x / 2, 320 - y / 2), counted from the top-left corner.
struct SdlRendererTest : ::testing::Test {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::SpriteRegistry sprites;
    engine::Log log;
    engine::Camera camera{360, 640};
    std::map<std::string, engine::Bitmap> art;
    std::vector<std::pair<std::string, float>> painted;  // name and pixels per unit, in order

    void SetUp() override { Open(false); }
    // The CPU compositor's renderer draws into the window's surface, the other through SDL.
    void Open(bool composited) {
        using Drawing = engine::SdlWindow::Options::Drawing;
        window = sdl_test::OffscreenWindow::Open(
            360, 640, composited ? Drawing::Composited : Drawing::Automatic);
        ASSERT_TRUE(window);
        art["white"] = engine::Bitmap(8, 8, 0xFFFFFFFFu);
        renderer = MakeRenderer(composited);
    }
    std::unique_ptr<engine::SdlRenderer> MakeRenderer(bool composited) {
        engine::SdlRenderer::Options options;
        options.barColor = BAR;
        options.composited = composited;
        auto made = std::make_unique<engine::SdlRenderer>(
            window->RendererHandle(),
            engine::SdlSpriteTextures::Painter{
                [this](std::string_view name, float pixelsPerUnit) {
                    painted.emplace_back(name, pixelsPerUnit);
                    auto found = art.find(std::string(name));
                    return found == art.end()
                               ? engine::Bitmap::Size{}
                               : engine::Bitmap::Size{found->second.width, found->second.height};
                },
                [this](std::string_view name, float, engine::BitmapView target) {
                    const engine::Bitmap& picture = art.at(std::string(name));
                    for (int y = 0; y < target.height; ++y)
                        std::copy_n(&picture.pixels[std::size_t(y) * picture.width], target.width,
                                    &target.At(0, y));
                }},
            options);
        made->Attach(sprites, log);
        return made;
    }

    engine::Bitmap Frame(const std::function<void()>& draw) {
        renderer->BeginFrame(camera);
        draw();
        renderer->EndFrame();
        return window->Capture();
    }
    SpriteDraw Sprite(const char* name, Vec2 position, Vec2 size) {
        SpriteDraw draw;
        draw.sprite = sprites.Id(name);
        draw.world = Transform2D::FromTrs({position.x, position.y, 0}, 0, {1, 1, 1});
        draw.size = size;
        return draw;
    }
    static Rgb At(const engine::Bitmap& shot, float worldX, float worldY) {
        return Rgb::Of(shot.At(int(180 + worldX / 2), int(320 - worldY / 2)));
    }
};

struct SdlCompositedRendererTest : SdlRendererTest {
    void SetUp() override { Open(true); }
};

TEST_F(SdlRendererTest, PlacesASpriteByItsPivotRotationAndScale) {
    SpriteDraw draw = Sprite("white", {}, {100, 50});
    draw.pivot = {0, 0};
    // Doubled to 200 x 100 and turned a quarter counter-clockwise about its corner at
    // (100, 0): it covers x 0..100, y 0..200.
    draw.world = Transform2D::FromTrs({100, 0, 0}, 90, {2, 2, 1});
    const engine::Bitmap shot = Frame([&] { renderer->DrawSprite(draw); });
    const Rgb white{255, 255, 255}, bar{0, 0, 255};
    EXPECT_TRUE(At(shot, 50, 100).Near(white));
    EXPECT_TRUE(At(shot, 10, 190).Near(white));
    EXPECT_TRUE(At(shot, 200, 50).Near(bar));    // where it lies unturned
    EXPECT_TRUE(At(shot, 150, -100).Near(bar));  // where it lies turned clockwise
    EXPECT_TRUE(At(shot, 50, 240).Near(bar));
}

TEST_F(SdlRendererTest, TintsSpritesAndDrawsPlainRectanglesForNoSprite) {
    SpriteDraw tinted = Sprite("white", {-100, 0}, {100, 100});
    tinted.color = {1, 0.5f, 0, 0.5f};
    SpriteDraw plain = Sprite("", {100, 0}, {100, 100});
    plain.color = {0, 1, 0, 1};
    const engine::Bitmap shot = Frame([&] {
        renderer->DrawSprite(tinted);
        renderer->DrawSprite(plain);
    });
    EXPECT_TRUE(At(shot, -100, 0).Near({128, 64, 128}));  // half over the blue clear colour
    EXPECT_TRUE(At(shot, 100, 0).Near({0, 255, 0}));
}

struct FillCase {
    FillMethod method;
    float amount;
    // Drawn or not at the centres of the quarters: bottom-left, top-left, top-right,
    // bottom-right.
    bool quarters[4];
};

std::string FillName(const ::testing::TestParamInfo<FillCase>& info) {
    const char* names[] = {"Horizontal", "Vertical", "Radial"};
    return names[int(info.param.method)] + std::to_string(int(info.param.amount * 100));
}

void PrintTo(const FillCase& fill, std::ostream* out) {
    *out << FillName({fill, 0});
}

class SdlRendererFillTest : public SdlRendererTest,
                            public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlRendererFillTest, DrawsOnlyTheFilledPart) {
    SpriteDraw draw = Sprite("white", {}, {400, 400});
    draw.fillMethod = GetParam().method;
    draw.fillAmount = GetParam().amount;
    const engine::Bitmap shot = Frame([&] { renderer->DrawSprite(draw); });
    const Vec2 centres[4] = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}};
    for (int q = 0; q < 4; ++q) {
        const Rgb expected = GetParam().quarters[q] ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
        const Rgb seen = At(shot, centres[q].x, centres[q].y);
        EXPECT_TRUE(seen.Near(expected)) << "quarter " << q << ": " << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SdlRendererFillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0.5f, {true, true, false, false}},
                      FillCase{FillMethod::Vertical, 0.5f, {true, false, false, true}},
                      FillCase{FillMethod::Vertical, 1.0f, {true, true, true, true}},
                      FillCase{FillMethod::Radial360, 0.25f, {true, false, false, false}},
                      FillCase{FillMethod::Radial360, 0.75f, {true, true, true, false}},
                      FillCase{FillMethod::Radial360, 0.0f, {false, false, false, false}}),
    FillName);

TEST_F(SdlRendererTest, EdgesOfAScaledSpriteBlendTowardItsOwnColourNotBlack) {
    // A red dot in a transparent (black) border, stretched: the border's black must not
    // darken the soft edge that linear filtering makes.
    engine::Bitmap dot(4, 4, 0x00000000u);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            dot.At(x, y) = 0xFFFF0000u;
    art["dot"] = dot;
    SpriteDraw back = Sprite("", {}, {720, 1280});
    back.color = {1, 1, 1, 1};
    const SpriteDraw draw = Sprite("dot", {}, {600, 600});
    const engine::Bitmap shot = Frame([&] {
        renderer->DrawSprite(back);
        renderer->DrawSprite(draw);
    });
    // Across the edge, red over white keeps its red channel full; a dark fringe would not.
    for (float x = -300; x <= 0; x += 10)
        EXPECT_GE(At(shot, x, 0).r, 250) << "at x " << x;
    EXPECT_TRUE(At(shot, 0, 0).Near({255, 0, 0}));
}

TEST_F(SdlRendererTest, LetterboxBarsStayClearAndClipsNest) {
    SpriteDraw whole = Sprite("white", {}, {720, 1280});
    const engine::WorldRect left{-360, -640, 0, 640}, top{-360, 0, 360, 640};
    const engine::Bitmap clipped = Frame([&] {
        renderer->PushClip(left);
        renderer->PushClip(top);  // inside the left half: only the top-left quarter
        renderer->DrawSprite(whole);
        renderer->PopClip();
        renderer->PopClip();
    });
    EXPECT_TRUE(At(clipped, -100, 100).Near({255, 255, 255}));
    EXPECT_TRUE(At(clipped, -100, -100).Near({0, 0, 255}));
    EXPECT_TRUE(At(clipped, 100, 100).Near({0, 0, 255}));

    // A screen of 360 x 400 is wider than the canvas: it fills the height, 225 pixels wide in
    // the middle. A sprite far larger than the canvas still leaves the bars to their colour.
    camera = engine::Camera(360, 400);
    whole.size = {5000, 5000};
    const engine::Bitmap boxed = Frame([&] { renderer->DrawSprite(whole); });
    EXPECT_TRUE(Rgb::Of(boxed.At(20, 200)).Near({0, 0, 255}));
    EXPECT_TRUE(Rgb::Of(boxed.At(340, 200)).Near({0, 0, 255}));
    EXPECT_TRUE(Rgb::Of(boxed.At(180, 200)).Near({255, 255, 255}));
}

TEST_F(SdlRendererTest, PaintsEachSpriteOnceAndAgainOnlyWhenTheScaleChangesALot) {
    const SpriteDraw draw = Sprite("white", {}, {100, 100});
    Frame([&] { renderer->DrawSprite(draw); });
    Frame([&] { renderer->DrawSprite(draw); });
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_FLOAT_EQ(painted[0].second, 0.5f);  // the screen's pixels per unit
    camera = engine::Camera(396, 704);         // 10% larger: scaled, not painted again
    Frame([&] { renderer->DrawSprite(draw); });
    EXPECT_EQ(painted.size(), 1u);
    camera = engine::Camera(1440, 2560);  // 4x: painted again, at no more than 2 a unit
    Frame([&] { renderer->DrawSprite(draw); });
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_FLOAT_EQ(painted[1].second, 2.0f);

    // A name with no picture is asked for once, not every frame.
    const SpriteDraw missing = Sprite("nothing", {}, {100, 100});
    Frame([&] { renderer->DrawSprite(missing); });
    Frame([&] { renderer->DrawSprite(missing); });
    EXPECT_EQ(painted.size(), 3u);
}

TEST_F(SdlRendererTest, DropsALargeSpriteLongUndrawnAndPaintsItAgainWhenItShows) {
    art["backdrop"] = engine::Bitmap(256, 256, 0xFF336699u);
    const SpriteDraw large = Sprite("backdrop", {}, {512, 512});
    const SpriteDraw small = Sprite("white", {}, {100, 100});
    Frame([&] {
        renderer->DrawSprite(large);
        renderer->DrawSprite(small);
    });
    for (int frame = 0; frame < 100; ++frame) {  // under two seconds: both kept
        renderer->BeginFrame(camera);
        renderer->EndFrame();
    }
    Frame([&] {
        renderer->DrawSprite(large);
        renderer->DrawSprite(small);
    });
    ASSERT_EQ(painted.size(), 2u);
    for (int frame = 0; frame < 700; ++frame) {  // its screen is long gone
        renderer->BeginFrame(camera);
        renderer->EndFrame();
    }
    const engine::Bitmap shot = Frame([&] {
        renderer->DrawSprite(large);
        renderer->DrawSprite(small);
    });
    ASSERT_EQ(painted.size(), 3u);  // only the large one again
    EXPECT_EQ(painted[2].first, "backdrop");
    EXPECT_TRUE(At(shot, 200, 0).Near({0x33, 0x66, 0x99}));
}

// The columns that hold a text's white ink.
struct Ink {
    int left = 100000, right = -1, top = 100000, bottom = -1;
    bool HasColour(const engine::Bitmap& shot, Rgb colour) const {
        for (int y = std::max(0, top - 8); y < std::min(shot.height, bottom + 8); ++y) {
            for (int x = std::max(0, left - 8); x < std::min(shot.width, right + 8); ++x) {
                if (Rgb::Of(shot.At(x, y)).Near(colour, 40))
                    return true;
            }
        }
        return false;
    }
};

Ink WhiteInk(const engine::Bitmap& shot) {
    Ink ink;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (Rgb::Of(shot.At(x, y)).Near({255, 255, 255}, 55)) {
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

TEST_F(SdlRendererTest, AlignsTextInItsRectangleAndOutlinesIt) {
    // A 400-unit (200-pixel) rectangle centred on the canvas: pixels 80..280 across.
    TextDraw draw;
    draw.text = "HIH";
    draw.size = {400, 100};
    draw.fontSize = 60;
    const struct {
        TextAlign align;
        int expectLeft;   // -1: centred
        int expectRight;  // -1: centred
    } cases[] = {
        {TextAlign::Left, 80, -1}, {TextAlign::Center, -1, -1}, {TextAlign::Right, -1, 280}};
    // A number comes from the glyph atlas: on whole pixels at its own size, and scaled a little
    // from the nearest whole font size.
    const struct {
        const char* text;
        float fontSize;
    } texts[] = {{"HIH", 60}, {"808", 60}, {"808", 61}};
    // A label's first number is rendered whole; its glyphs come with the second.
    auto changeFrom = [&](const TextDraw& number) {
        TextDraw first = number;
        first.text = "0";
        Frame([&] { renderer->DrawText(first); });
    };
    for (const auto& text : texts) {
        draw.text = text.text;
        draw.fontSize = text.fontSize;
        changeFrom(draw);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(text.text) + " at " + std::to_string(text.fontSize));
            draw.align = c.align;
            const Ink ink = WhiteInk(Frame([&] { renderer->DrawText(draw); }));
            ASSERT_GE(ink.right, 0);
            if (c.expectLeft >= 0) {
                EXPECT_NEAR(ink.left, c.expectLeft, 4);
            } else if (c.expectRight >= 0) {
                EXPECT_NEAR(ink.right, c.expectRight, 4);
            } else {
                EXPECT_NEAR((ink.left + ink.right) / 2.0, 180, 2);
            }
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 320, 4);  // centred up and down
        }
    }

    draw.text = "HIH";
    draw.fontSize = 60;
    draw.align = TextAlign::Center;
    const Ink plain = WhiteInk(Frame([&] { renderer->DrawText(draw); }));
    draw.outlineColor = {1, 0, 0, 1};
    draw.outlineWidth = 4;
    const engine::Bitmap outlinedShot = Frame([&] { renderer->DrawText(draw); });
    const Ink outlined = WhiteInk(outlinedShot);
    EXPECT_NEAR(outlined.left, plain.left, 1);  // the fill stays put inside its outline
    EXPECT_NEAR(outlined.top, plain.top, 1);
    EXPECT_TRUE(outlined.HasColour(outlinedShot, {255, 0, 0}));

    draw.text = "808";  // so does a number's, from the atlas
    draw.outlineWidth = 0;
    const Ink plainNumber = WhiteInk(Frame([&] { renderer->DrawText(draw); }));
    draw.outlineWidth = 4;
    changeFrom(draw);
    const engine::Bitmap outlinedNumberShot = Frame([&] { renderer->DrawText(draw); });
    const Ink outlinedNumber = WhiteInk(outlinedNumberShot);
    EXPECT_NEAR(outlinedNumber.left, plainNumber.left, 1);
    EXPECT_NEAR(outlinedNumber.top, plainNumber.top, 1);
    EXPECT_TRUE(outlinedNumber.HasColour(outlinedNumberShot, {255, 0, 0}));

    draw.text = "HIH\nHIH";
    const Ink twoLines = WhiteInk(Frame([&] { renderer->DrawText(draw); }));
    EXPECT_GT(twoLines.bottom - twoLines.top, 2 * (plain.bottom - plain.top));
    EXPECT_NEAR((twoLines.top + twoLines.bottom) / 2.0, 320, 4);
}

// The compositor draws again only the tiles whose draws changed. A turned bar (the aim line)
// covers few of the tiles of its bounding box: as it sweeps and slides, frame after frame, every
// tile it leaves or reaches must be drawn again, so each frame is what a first frame draws.
TEST_F(SdlCompositedRendererTest, ATurnedBarSweepingFrameByFrameLeavesWhatAFreshFrameDraws) {
    ASSERT_TRUE(window->Composited());
    // Over the whole screen, a background's draw touches every tile alike, and its colour changes
    // now and then: with the bar after it, or alone.
    struct Case {
        const char* what;
        Vec2 backgroundSize;
        bool withBar;
    };
    const Case cases[] = {
        {"over part of the screen", {500, 900}, true},
        {"over the whole screen", {720, 1280}, true},
        {"the whole screen alone", {720, 1280}, false},
    };
    for (const Case& scene : cases) {
        SpriteDraw background = Sprite("white", {0, 0}, scene.backgroundSize);
        SpriteDraw bar = Sprite("white", {}, {40, 400});
        bar.pivot = {0.5f, 0};
        bar.color = {1, 1, 1, 0.8f};
        auto draw = [&](engine::SdlRenderer& with, int step) {
            background.color = {0.2f, step % 3 ? 0.4f : 0.6f, 0.2f, 1};
            bar.world =
                Transform2D::FromTrs({-100 + 9.5f * step, -300, 0}, -60 + 7.3f * step, {1, 1, 1});
            with.BeginFrame(camera);
            with.DrawSprite(background);
            if (scene.withBar)
                with.DrawSprite(bar);
            with.EndFrame();
            return window->Capture();
        };
        for (int step = 0; step < 18; ++step) {
            const engine::Bitmap followed = draw(*renderer, step);
            const engine::Bitmap fresh = draw(*MakeRenderer(true), step);
            ASSERT_EQ(followed.pixels, fresh.pixels) << scene.what << ", frame " << step;
        }
    }
}

// Each frame's draws are matched in order against the last frame's drawn. Draws overlapping in a
// row, some appearing, vanishing, trading places or moving in the middle of the list, far apart
// in it or next to each other, must leave what a first frame draws.
TEST_F(SdlCompositedRendererTest, DrawsComingGoingAndTradingPlacesLeaveWhatAFreshFrameDraws) {
    ASSERT_TRUE(window->Composited());
    struct Egg {
        float x, y;
        Color color;
    };
    std::vector<Egg> eggs;
    for (int i = 0; i < 60; ++i)
        eggs.push_back({-300 + 10.0f * i, -500 + 17.0f * (i % 7), {0.1f * (i % 10), 0.5f, 0, 1}});
    auto record = [&](engine::SdlRenderer& with) {
        with.BeginFrame(camera);
        with.DrawSprite(Sprite("white", {0, 0}, {720, 1280}));
        for (const Egg& egg : eggs) {
            SpriteDraw sprite = Sprite("white", {egg.x, egg.y}, {66, 70});
            sprite.color = egg.color;
            with.DrawSprite(sprite);
        }
    };
    auto draw = [&](engine::SdlRenderer& with) {
        record(with);
        with.EndFrame();
        return window->Capture();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as before", [] {}},
        {"one goes from the middle", [&] { eggs.erase(eggs.begin() + 30); }},
        {"one comes at the front",
         [&] {
             eggs.insert(eggs.begin(), {0, 0, {1, 1, 1, 1}});
         }},
        {"two neighbours trade places", [&] { std::swap(eggs[10], eggs[11]); }},
        {"two far apart trade places", [&] { std::swap(eggs[2], eggs[50]); }},
        {"one moves a pixel", [&] { eggs[40].x += 2; }},
        {"many go at once", [&] { eggs.erase(eggs.begin() + 5, eggs.begin() + 45); }},
        {"many come back",
         [&] {
             for (int i = 0; i < 40; ++i)
                 eggs.insert(eggs.begin() + 5, {-200 + 7.0f * i, 300, {0, 0, 1, 1}});
         }},
        {"the last goes", [&] { eggs.pop_back(); }},
        {"one moves in a frame begun and never ended",
         [&] {
             eggs[20].y += 40;
             record(*renderer);
         }},
        {"all go", [&] { eggs.clear(); }},
    };
    draw(*renderer);
    for (const Step& step : steps) {
        step.change();
        const engine::Bitmap followed = draw(*renderer);
        const engine::Bitmap fresh = draw(*MakeRenderer(true));
        ASSERT_EQ(followed.pixels, fresh.pixels) << step.what;
    }
}

TEST_F(SdlRendererTest, AWarmFrameAllocatesNothing) {
    SpriteDraw egg = Sprite("white", {0, 100}, {66, 70});
    SpriteDraw sand = Sprite("white", {0, -100}, {40, 60});
    sand.fillMethod = FillMethod::Radial360;
    sand.fillAmount = 0.6f;
    TextDraw score;
    score.text = "SCORE";
    score.size = {300, 80};
    score.outlineColor = {0, 0, 0, 1};
    score.outlineWidth = 3;
    // A rolling counter, drawn from the glyph atlas: a new value costs no new text.
    TextDraw number = score;
    number.world.ty = -150;
    auto draw = [&](std::string_view value) {
        number.text = value;
        renderer->BeginFrame(camera);
        renderer->PushClip({-200, -200, 200, 200});
        for (int i = 0; i < 50; ++i) {
            egg.world.tx = float(i);
            renderer->DrawSprite(egg);
        }
        renderer->DrawSprite(sand);
        renderer->PopClip();
        renderer->DrawText(score);
        renderer->DrawText(number);
        renderer->EndFrame();
    };
    draw("12,345");  // paints the sprite, renders the texts
    draw("12,346");  // the counter changes: its glyphs come
    const sdl_test::AllocationCounter counter;
    draw("12,347");
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
