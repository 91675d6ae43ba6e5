/*
 * Checks the painted sprite catalogue through the static calls of ArtBook: All lists the sprites
 * with their box sizes, and Paint turns a name and a scale into a bitmap. Some tests compare the
 * catalogue with what comes out at scale 1 or with a fixed list of names. Others measure pixels:
 * sharpness at two scales, distance between egg colours, and likeness of egg markings. The helpers
 * above the tests read pixels as 32-bit words with alpha in the top byte, then red, green and
 * blue.
 */
#include "app/art/ArtBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using art::ArtBook;

// Opacity from 0 to 1, taken from the top byte: 0x80 there gives 128 / 255, about 0.502.
double Alpha(std::uint32_t p) {
    return double(p >> 24) / 255.0;
}

// CIE L*a*b* of an sRGB colour (D65), for distances that match what the eye sees.
std::array<double, 3> Lab(double r, double g, double b) {
    // Undoes the sRGB transfer curve first, because the matrix below is only valid for linear
    // light.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    r = linear(r);
    g = linear(g);
    b = linear(b);
    // The divisors are the D65 white point, so white (1, 1, 1) comes out at x, y and z all about
    // 1, which makes L 100 and a and b about 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight piece replaces the cube root near black, where its slope would run to infinity.
    // At t = 0 it gives 16 / 116, so L is exactly 0 for black.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The mean colour of an egg's solid pixels.
std::array<double, 3> MeanLab(const engine::Bitmap& egg) {
    double r = 0, g = 0, b = 0, n = 0;
    for (const std::uint32_t p : egg.pixels) {
        // Leaves out soft edges and see-through pixels, whose colour would skew the mean. The
        // limit admits alpha bytes from 253 up, as 252 / 255 is 0.988.
        if (Alpha(p) > 0.99) {
            r += double((p >> 16) & 0xFF);
            g += double((p >> 8) & 0xFF);
            b += double(p & 0xFF);
            // Counting 255 for a pixel makes r / n both the average and the scaling to 0..1 that
            // Lab expects. With no solid pixel the result is NaN, and the distance check that uses
            // it then fails.
            n += 255;
        }
    }
    return Lab(r / n, g / n, b / n);
}

// Brightness in pixel order, weighted by alpha so that clear pixels count as black whatever colour
// they hold. The weights add up to 1, so values run from 0 to 255, and equal indices in two
// bitmaps of one size mean the same place.
std::vector<double> Luminance(const engine::Bitmap& bitmap) {
    std::vector<double> l;
    for (const std::uint32_t p : bitmap.pixels) {
        l.push_back(Alpha(p) * (0.3 * double((p >> 16) & 0xFF) + 0.59 * double((p >> 8) & 0xFF) +
                                0.11 * double(p & 0xFF)));
    }
    return l;
}

// Shifts and scales the values in place to mean 0 and standard deviation 1, after which the
// average product of two such vectors is their correlation. For example {2, 6} has mean 4 and
// deviation 2 and becomes {-1, 1}. It divides by the size and by the deviation, so the input must
// be non-empty and not constant.
void Standardise(std::vector<double>& v) {
    double mean = 0, square = 0;
    for (const double x : v) {
        mean += x;
    }
    mean /= double(v.size());
    for (double& x : v) {
        x -= mean;
        square += x * x;
    }
    // Divides by the full count, as the correlation in EachEggCarriesItsOwnMark does, so a vector
    // compared with itself would score exactly 1.
    const double sd = std::sqrt(square / double(v.size()));
    for (double& x : v) {
        x /= sd;
    }
}

TEST(ArtBook, EveryCataloguedSpritePaintsToItsSizeAndShowsSomething) {
    std::set<std::string> seen;
    for (const art::SpriteInfo& info : ArtBook::All()) {
        SCOPED_TRACE(info.name);
        // insert reports false in second when the name was already there, which is how a duplicate
        // shows up.
        EXPECT_TRUE(seen.insert(info.name).second) << "catalogued twice";
        const engine::Bitmap bitmap = ArtBook::Paint(info.name, 1.0f);
        // The size checks are ASSERTs because the pixel reads below depend on them; a failure
        // leaves the whole test, not just this sprite.
        ASSERT_EQ(bitmap.width, int(std::lround(info.width)));
        ASSERT_EQ(bitmap.height, int(std::lround(info.height)));
        ASSERT_EQ(bitmap.pixels.size(), std::size_t(bitmap.width) * bitmap.height);
        const auto visible = std::count_if(bitmap.pixels.begin(), bitmap.pixels.end(),
                                           [](std::uint32_t p) { return Alpha(p) > 0.1; });
        // A 100 x 100 sprite needs more than 500 pixels above one tenth opacity, so a blank or
        // nearly blank painting fails.
        EXPECT_GT(double(visible), 0.05 * double(bitmap.pixels.size()));
        // A sprite filling its box to the corners would be a debug box, unless it is meant to.
        const bool fullBleed = info.name == "white" || info.name.starts_with("background_") ||
                               info.name == "stone" || info.name == "panel_score" ||
                               info.name == "ad_fullscreen_bg" || info.name == "ad_banner" ||
                               info.name == "ad_mrec" || info.name.ends_with("_overlay");
        // One corner pixel stands for the box: its alpha byte may be 229 at most. Names in the
        // list above are merely excused from this, not required to be solid.
        if (!fullBleed) {
            EXPECT_LT(Alpha(bitmap.At(0, 0)), 0.9);
        }
    }
    ArtBook::ReleaseScratch();
}

// Works in one direction only: a wanted name absent from the catalogue fails, while extra
// catalogued sprites pass. A newly used sprite name has to be added here to be covered.
TEST(ArtBook, CataloguesEveryNameTheGameAsksFor) {
    std::vector<std::string> wanted = {"burst_core",
                                       "icon_x2",
                                       "icon_x3",
                                       "icon_x4",
                                       "icon_score5",
                                       "icon_score10",
                                       "icon_score15",
                                       "icon_score20",
                                       "icon_up",
                                       "bomb",
                                       "arrow",
                                       "launcher",
                                       "next_slot",
                                       "hand_arm",
                                       "hand_palm",
                                       "hand_thumb",
                                       "hourglass_frame",
                                       "hourglass_sand_top",
                                       "hourglass_sand_bottom",
                                       "stone",
                                       "background_game",
                                       "background_menu",
                                       "dinosaur",
                                       "chat_bubble",
                                       "alert_overlay",
                                       "danger_overlay",
                                       "flash_overlay",
                                       "bottom_line",
                                       "badge_x",
                                       "bar_bg",
                                       "bar_fill",
                                       "panel_score",
                                       "logo_emblem",
                                       "panel",
                                       "panel_header",
                                       "white",
                                       "medal_1",
                                       "medal_2",
                                       "medal_3",
                                       "row_bg",
                                       "row_bg_me",
                                       "tab_on",
                                       "tab_off",
                                       "star",
                                       "badge_new",
                                       "banner_completed",
                                       "banner_failed",
                                       "toast_bg",
                                       "loading_spinner",
                                       "input_bg",
                                       "gift_box",
                                       "ad_frame"};
    for (const char* colour : {"green", "blue", "orange", "red"}) {
        wanted.push_back(std::string("button_") + colour);
        wanted.push_back(std::string("button_round_") + colour);
    }
    for (const char* icon : {"play", "pause", "home", "replay", "restart", "sound_on", "sound_off",
                             "music_on", "music_off", "rate", "share", "rank", "close", "edit",
                             "retry", "gift", "video", "back", "no_internet"}) {
        wanted.push_back(std::string("icon_") + icon);
    }
    // Five names for each of six colours, 30 in all, from egg_0 to piece_5_2.
    for (int c = 0; c < 6; ++c) {
        wanted.push_back("egg_" + std::to_string(c));
        wanted.push_back("egg_glow_" + std::to_string(c));
        for (int k = 0; k < 3; ++k) {
            wanted.push_back("piece_" + std::to_string(c) + "_" + std::to_string(k));
        }
    }
    std::set<std::string> names;
    for (const art::SpriteInfo& info : ArtBook::All()) {
        names.insert(info.name);
    }
    for (const std::string& name : wanted) {
        // EXPECT rather than ASSERT, so one run lists all the absent names.
        EXPECT_TRUE(names.count(name)) << name;
    }
}

// egg_0 is a real sprite, so in its three cases the scale alone must cause the empty result. NaN
// needs its own case because it compares false with everything, and a plain test for scale <= 0
// would let it through.
TEST(ArtBook, UnknownNamesAndNonsenseScalesPaintNothing) {
    for (const auto& [name, scale] :
         {std::pair{"no_such_sprite", 1.0f}, std::pair{"egg_0", 0.0f}, std::pair{"egg_0", -2.0f},
          std::pair{"egg_0", std::nanf("")}}) {
        const engine::Bitmap bitmap = ArtBook::Paint(name, scale);
        EXPECT_EQ(bitmap.width, 0) << name << " at " << scale;
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

// Painted from geometry, not blown up: at 3x the sprite covers the same share of its box as at
// 1x, and its silhouette is just as sharp, one pixel going from clear to solid in a step.
TEST(ArtBook, SpritesPaintCrispAtAnyScale) {
    for (const char* name : {"egg_3", "icon_home", "button_round_blue"}) {
        SCOPED_TRACE(name);
        const engine::Bitmap small = ArtBook::Paint(name, 1.0f), large = ArtBook::Paint(name, 3.0f);
        ASSERT_EQ(large.width, small.width * 3);
        // Mean opacity over the whole box, a figure that does not depend on the scale if the shape
        // is the same.
        const auto share = [](const engine::Bitmap& b) {
            double sum = 0;
            for (const std::uint32_t p : b.pixels) {
                sum += Alpha(p);
            }
            return sum / double(b.pixels.size());
        };
        EXPECT_NEAR(share(small), share(large), 0.02);
        // The largest change in alpha between horizontal neighbours. Smoothly enlarging a 1x
        // painting three times would spread an edge over about three pixels, some 0.33 a step,
        // well short of the 0.6 asked for below.
        const auto sharpest = [](const engine::Bitmap& b) {
            double step = 0;
            for (int y = 0; y < b.height; ++y) {
                for (int x = 1; x < b.width; ++x) {
                    step = std::max(step, std::fabs(Alpha(b.At(x, y)) - Alpha(b.At(x - 1, y))));
                }
            }
            return step;
        };
        EXPECT_GT(sharpest(large), 0.6);
    }
}

TEST(ArtBook, TheSixEggColoursLieFarApart) {
    std::vector<std::array<double, 3>> labs;
    for (int c = 0; c < 6; ++c) {
        labs.push_back(MeanLab(ArtBook::Paint("egg_" + std::to_string(c), 1.0f)));
    }
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            // Straight-line distance in Lab space. Starting b at a + 1 visits each of the 15 pairs
            // once.
            const double distance = std::hypot(labs[a][0] - labs[b][0], labs[a][1] - labs[b][1],
                                               labs[a][2] - labs[b][2]);
            EXPECT_GT(distance, 35.0) << "eggs " << a << " and " << b;
        }
    }
}

// Told apart without colour: once the shading all eggs share is taken out, what is left (the mark)
// has little in common between any two eggs.
TEST(ArtBook, EachEggCarriesItsOwnMark) {
    std::vector<std::vector<double>> eggs;
    for (int c = 0; c < 6; ++c) {
        eggs.push_back(Luminance(ArtBook::Paint("egg_" + std::to_string(c), 2.0f)));
        // Evens out overall brightness and contrast first, so that no egg weighs more than another
        // in the shared image.
        Standardise(eggs.back());
    }
    std::vector<double> shared(eggs[0].size(), 0.0);
    for (const auto& egg : eggs) {
        for (std::size_t i = 0; i < egg.size(); ++i) {
            // Adding a sixth of each egg leaves the mean image here. The eggs must have equal
            // pixel counts, since shared takes its size from the first.
            shared[i] += egg[i] / 6;
        }
    }
    for (auto& egg : eggs) {
        for (std::size_t i = 0; i < egg.size(); ++i) {
            egg[i] -= shared[i];
        }
        // Removing the shared part changes the spread, so the values are scaled again before they
        // can be correlated.
        Standardise(egg);
    }
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            double correlation = 0;
            for (std::size_t i = 0; i < eggs[a].size(); ++i) {
                correlation += eggs[a][i] * eggs[b][i];
            }
            correlation /= double(eggs[a].size());
            // The absolute value also catches a mark that is the negative of another. What is left
            // of the six eggs sums to zero at each pixel, so unrelated marks of equal strength
            // come out near -0.2 rather than 0, still well inside the limit.
            EXPECT_LT(std::fabs(correlation), 0.5) << "eggs " << a << " and " << b;
        }
    }
}

}  // namespace
