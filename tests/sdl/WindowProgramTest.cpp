/*
 * Runs the real program as a child process, mostly on an Xvfb server of the test's own, and judges
 * it by its exit status, its output and the screenshots it saves. The fixture writes a script to a
 * file and starts the program on it with a fixed seed and clock, so that runs can be repeated. The
 * game test takes egg positions and colours from the program's dump and looks for them in the
 * picture. The last test compares the pictures of two renderers pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "sdl/ProgramRun.h"
#include "sdl/RgbImage.h"
#include "sdl/XvfbServer.h"
#include "support/ClosedHost.h"
#include "support/TempDir.h"

using sdl_test::ProgramRun;
using sdl_test::Rgb;
using sdl_test::RgbImage;

namespace {

constexpr int RUN_TIMEOUT_MS = sdl_test::ProgramRun::SESSION_TIMEOUT_MS;
const Rgb BAR = {0x3F, 0x2A, 0x2C};  // the palette's dark volcano

// Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.25 gives 63.75,
// which becomes 64 and not 63.
Rgb ToRgb(art::Rgba c) {
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

// The egg colour nearest to a sampled one.
int NearestEgg(Rgb sample) {
    // Some index comes back even for a sample far from all egg colours, so the answer means the
    // closest one, not that an egg is there. On a tie the lower index stays.
    int best = 0;
    for (int i = 1; i < art::Palette::EGG_COLOURS; ++i) {
        if (sample.SquaredDistance(ToRgb(art::Palette::EGG[i])) <
            sample.SquaredDistance(ToRgb(art::Palette::EGG[best]))) {
            best = i;
        }
    }
    return best;
}

// plindo --script in a window of its own X server, with a fixed seed and clock.
class WindowProgramTest : public ::testing::Test {
  protected:
    // The server's constructor tells of a failure only through an empty display name. A failed
    // assertion here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error(); }

    // renderer: PLINDO_RENDERER's value, or the program's own choice; each renderer has a
    // data folder of its own, so that runs with different ones start alike.
    ProgramRun Plindo(const std::vector<std::string>& options, const std::string& script,
                      std::optional<std::string> renderer = std::nullopt) {
        // For "composited" the folder is "datacomposited", and the script lies beside it as
        // "datacomposited-session.txt", not inside it.
        const std::string data = dir.Str() + "/data" + renderer.value_or("");
        const std::string path = data + "-session.txt";
        // The temporary stream is closed at the end of this statement, so the script is fully
        // written before the program starts.
        std::ofstream(path) << script;
        std::vector<std::string> command = {PLINDO_PROGRAM,
                                            "--data-dir",
                                            data,
                                            "--seed",
                                            "7",
                                            "--clock",
                                            "2026-03-01 12:00:00",
                                            "--set",
                                            testing_support::CLOSED_HOST_SETTING};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), {"--script", path});
        return ProgramRun(command,
                          {{"DISPLAY", xvfb.Display()},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"SDL_VIDEODRIVER", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"PLINDO_RENDERER", renderer}},
                          RUN_TIMEOUT_MS);
    }
    std::string Shot(const char* name) const { return dir.Str() + "/" + name; }

    testing_support::TempDir dir;
    sdl_test::XvfbServer xvfb{1280, 1024};
};

struct Screen {
    int width, height;
    bool bars;  // the aspect differs from the canvas's 9:16

    friend void PrintTo(const Screen& screen, std::ostream* out) {
        *out << screen.width << "x" << screen.height;
    }
};

class WindowProgramGameTest : public WindowProgramTest,
                              public ::testing::WithParamInterface<Screen> {};

// The dump and the screenshot are neighbouring steps of one script, so the positions and the
// picture come from the same run.
TEST_P(WindowProgramGameTest, ShowsEveryEggInItsColourWhereTheGameHasIt) {
    const Screen screen = GetParam();
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const ProgramRun run =
        Plindo({"--scene", "Game", "--screen", size},
               "frames 1\nclick GameMenu.OnPlayClick\nwait 3\ndump\nscreenshot " +
                   Shot("game.png") + "\n");
    ASSERT_EQ(run.Status(), 0) << run.Err();
    // Only the first line of the output is parsed, so the dump has to be the first thing the
    // program prints.
    const auto dump = nlohmann::json::parse(run.Out().substr(0, run.Out().find('\n')));
    ASSERT_EQ(dump["phase"], "READY");
    std::string error;
    const RgbImage shot(Shot("game.png"), error);
    ASSERT_EQ(shot.Width(), screen.width) << error;
    ASSERT_EQ(shot.Height(), screen.height);

    // World units to pixels from the top-left, as the letterboxed camera maps them.
    const float scale = std::min(screen.width / 720.0f, screen.height / 1280.0f);
    // At 540x960 the scale is 0.75 and the radius 6; at 800x600 the scale is about 0.469 and 3.75
    // is cut to 3.
    const int radius = std::max(2, int(8 * scale));  // well inside an egg's 66 units
    // World (0, 0) is the middle of the window and y grows upwards, hence the minus. At 540x960
    // the launcher's (0, -470) falls on pixel (270, 832).
    auto colourAt = [&](float x, float y) {
        return NearestEgg(shot.Mean(int(screen.width / 2.0f + x * scale),
                                    int(screen.height / 2.0f - y * scale), radius));
    };
    int checked = 0;
    for (const auto& ball : dump["balls"]) {
        const float x = ball["x"], y = ball["y"];
        if (y > 480)  // under the score panel
            continue;
        EXPECT_EQ(colourAt(x, y), ball["color"]) << "egg at " << x << ", " << y;
        ++checked;
    }
    // Without this count the loop would pass on an empty list of balls.
    EXPECT_GE(checked, 30);
    // The egg in the launcher and the one waiting next to it.
    EXPECT_EQ(colourAt(0, -470), dump["shooter"]["current"]["color"]);
    // The dump gives only the colours of these two eggs; their places are written here and must
    // follow the launcher if it moves.
    EXPECT_EQ(colourAt(-200, -425), dump["shooter"]["next"]["color"]);

    const Rgb leftEdge = shot.At(2, screen.height / 2);
    const Rgb rightEdge = shot.At(screen.width - 3, screen.height / 2);
    // The comparison works both ways: with bars the edge must have their colour, and without bars
    // it must not.
    EXPECT_EQ(leftEdge.Near(BAR, 2), screen.bars) << leftEdge;
    EXPECT_EQ(rightEdge.Near(BAR, 2), screen.bars) << rightEdge;
}

// 540x960 is exactly 9:16. At 800x600 the 720 units of width take 337.5 pixels, which leaves a bar
// of about 231 on each side.
INSTANTIATE_TEST_SUITE_P(Screens, WindowProgramGameTest,
                         ::testing::Values(Screen{540, 960, false}, Screen{800, 600, true}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(WindowProgramTest, TheSplashFillsTheWindowWithTheTitleAndItsEggs) {
    const ProgramRun run = Plindo({"--screen", "540x960", "--set", "ADS=off"},
                                  "frames 30\ndump\nscreenshot " + Shot("splash.png") + "\n");
    ASSERT_EQ(run.Status(), 0) << run.Err();
    EXPECT_NE(run.Out().find("\"scene\":\"Splash\""), std::string::npos);
    std::string error;
    const RgbImage shot(Shot("splash.png"), error);
    ASSERT_EQ(shot.Width(), 540) << error;
    std::set<int> eggColours;
    bool white = false;
    // Every second pixel each way is enough to meet the letters and eggs, at a quarter of the
    // work.
    for (int y = 0; y < shot.Height(); y += 2) {
        for (int x = 0; x < shot.Width(); x += 2) {
            const Rgb c = shot.At(x, y);
            white = white || c.Near({255, 255, 255}, 4);  // the title's letters
            for (int i = 0; i < art::Palette::EGG_COLOURS; ++i)
                if (c.Near(ToRgb(art::Palette::EGG[i]), 12))
                    eggColours.insert(i);
        }
    }
    EXPECT_TRUE(white);
    // The set holds each palette index once, so this counts different colours and not pixels.
    EXPECT_GE(eggColours.size(), 4u);
    for (const Rgb corner : {shot.At(1, 1), shot.At(538, 1), shot.At(1, 958), shot.At(538, 958)})
        EXPECT_FALSE(corner.Near(BAR, 2)) << corner;
}

// A plain TEST and not the fixture's, so no X server is started for it.
TEST(WindowProgram, WithoutADisplayItSaysSoOnOneLineAndFails) {
    testing_support::TempDir dir;
    const ProgramRun run({PLINDO_PROGRAM, "--data-dir", dir.Str()},
                         {{"DISPLAY", std::nullopt},
                          {"WAYLAND_DISPLAY", std::nullopt},
                          {"SDL_VIDEODRIVER", std::nullopt},
                          {"XDG_RUNTIME_DIR", std::nullopt}},
                         RUN_TIMEOUT_MS);
    EXPECT_EQ(run.Status(), 1);
    EXPECT_EQ(std::count(run.Err().begin(), run.Err().end(), '\n'), 1) << run.Err();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(run.Err().rfind("plindo: no display available", 0), 0u) << run.Err();
    EXPECT_EQ(run.Out(), "");
}

}  // namespace

// Where OpenGL runs on the CPU the window composes its frames itself; the picture must be the one
// the GPU's renderer draws, to within the filtering of edges a fraction of a pixel apart.
TEST_F(WindowProgramTest, TheCompositedPictureIsTheAcceleratedOne) {
    const std::string script =
        "frames 30\nscreenshot SHOT-menu.png\nclick GameMenu.OnPlayClick\n"
        "frames 60\nshoot 20\nframes 12\nscreenshot SHOT-game.png\n";
    for (const char* renderer : {"accelerated", "composited"}) {
        std::string lines = script;
        // "SHOT-menu.png" becomes "accelerated-menu.png" in the test's folder, so the second run
        // does not overwrite the pictures of the first.
        for (std::size_t at; (at = lines.find("SHOT")) != std::string::npos;)
            lines.replace(at, 4, Shot(renderer));
        const ProgramRun run = Plindo({"--scene", "Game", "--screen", "540x960"}, lines, renderer);
        ASSERT_EQ(run.Status(), 0) << renderer << ": " << run.Err();
    }
    for (const char* screen : {"-menu.png", "-game.png"}) {
        std::string error;
        const RgbImage gpu(Shot("accelerated") + screen, error);
        ASSERT_EQ(gpu.Width(), 540) << error;
        const RgbImage cpu(Shot("composited") + screen, error);
        ASSERT_EQ(cpu.Width(), 540) << error;
        int different = 0;
        for (int y = 0; y < gpu.Height(); ++y) {
            for (int x = 0; x < gpu.Width(); ++x)
                different += !gpu.At(x, y).Near(cpu.At(x, y), 64);
        }
        // For 540x960 the limit is 5184 of 518400 pixels, one in a hundred.
        EXPECT_LT(different, gpu.Width() * gpu.Height() / 100) << screen;
    }
}
