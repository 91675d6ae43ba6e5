// Every screen of the game drawn in a real window under Xvfb and read back: each test reaches its
// screen the way a player does (a script's clicks, shots and typing, with the store prepared
// before the first frame where a state takes long to reach), then samples the screenshot where
// the scene builders put the eggs, the launcher and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptSession.h"
#include "app/SessionOptions.h"
#include "app/WindowHost.h"
#include "app/art/Palette.h"
#include "core/Config.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "screens/Game.h"
#include "sdl/CanvasShot.h"
#include "sdl/ProgramRun.h"
#include "sdl/XvfbServer.h"
#include "support/ClosedHost.h"
#include "support/TempDir.h"

using json = nlohmann::json;
using art::Palette;
using sdl_test::CanvasShot;
using sdl_test::Rgb;

namespace {

constexpr int RUN_TIMEOUT_MS = sdl_test::ProgramRun::SESSION_TIMEOUT_MS;
constexpr int FACE_TOLERANCE = 24;  // a button face's shading around its colour
// Where a form keeps its buttons and badges: the panel sits at the canvas's centre, so the
// builders' panel positions are canvas positions.
constexpr float FORM_BUTTON_W = 340, FORM_BUTTON_H = 104;  // FormsBuilder's wide buttons
constexpr float ROUND = 110, CLOSE = 86;

const Rgb INK = CanvasShot::Of(Palette::INK);
const Rgb CREAM = CanvasShot::Of(Palette::CREAM);

struct Button {
    const char* name;
    float x, y, width, height;  // round buttons are as wide as high
    art::Rgba colour;
};

// A button's face, sampled clear of its icon and label: a wide one at its left end, a round one
// beside its icon.
void ExpectButtons(const CanvasShot& shot, std::initializer_list<Button> buttons) {
    for (const Button& button : buttons) {
        const bool round = button.width == button.height;
        const float x = round ? button.x - button.width * 0.35f
                              : button.x - button.width / 2 + button.height * 0.12f;
        const Rgb face = shot.Mean(x, button.y + (round ? 4 : 0), 3);
        EXPECT_TRUE(face.Near(CanvasShot::Of(button.colour), FACE_TOLERANCE))
            << button.name << " shows " << face;
    }
}

// The dark digits of a counter or label in the box around a canvas point.
void ExpectInk(const CanvasShot& shot, const char* what, float x, float y, float radius) {
    EXPECT_GT(shot.Share(x, y, radius, INK, 40), 0.08f) << what;
}

struct Egg {
    int colour;
    const char* type = "NORMAL";
};

// A saved game in four colours whose field holds `rows`, top first, the top row at y = top.
// Rows of nine and of eight eggs alternate as the field lays them out; the top row hangs from
// the ceiling.
std::string SavedGame(const std::vector<std::vector<Egg>>& rows, float top, int current, int next,
                      int score) {
    using GAME::Config;
    json balls = json::array();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float left = rows[r].size() == Config::NUMBER_BALL_ODD ? -4 * Config::BALL_SIZE
                                                                     : -3.5f * Config::BALL_SIZE;
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            balls.push_back({{"type", rows[r][i].type},
                             {"color", rows[r][i].colour},
                             {"numberSpawn", int(rows.size() - r)},
                             {"position",
                              {{"x", left + float(i) * Config::BALL_SIZE},
                               {"y", top - float(r) * Config::BALL_LINE_DISTANCE}}}});
        }
    }
    const auto shooter = [](int colour) { return json{{"type", "NORMAL"}, {"color", colour}}; };
    const json game = {
        {"ballData", {{"balls", balls}, {"numberSpawn", int(rows.size()) + 1}}},
        {"ballShootData", {{"ballShoot", shooter(current)}, {"ballNext", shooter(next)}}},
        {"infoData", {{"score", score}}},
        {"numberBallColor", 4}};
    return game.dump();
}

// Two rows lying on the bottom line: a game resumed from it ends 4 s after the first tap.
std::string GameAtTheBottomLine(int score) {
    return SavedGame(
        {{{0}, {1}, {2}, {3}, {0}, {1}, {2}, {3}, {0}}, {{1}, {2}, {3}, {0}, {1}, {2}, {3}, {0}}},
        -300, 2, 3, score);
}

bool Has(const json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A session's one dump, which shows the form.
json DumpShowing(const std::vector<json>& dumps, const std::string& form) {
    EXPECT_EQ(dumps.size(), 1u);
    json dump = dumps.empty() ? json::object() : dumps.back();
    EXPECT_TRUE(Has(dump["forms"], form)) << dump["forms"];
    return dump;
}

// plindo in a 540 x 960 window of its own X server, opening on the menu of the scene "Game" with
// a fixed seed and clock. PLINDO_SHOT_DIR, when set, keeps every screenshot there to look at.
class ScreensShotTest : public ::testing::Test {
  protected:
    static constexpr const char* CLOCK = "2026-03-01 12:00:00";

    void SetUp() override { ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error(); }

    // The command line of a session (without the program's name). The screens are drawn with
    // no ad network unless a test asks for the sandbox.
    std::vector<std::string> Options() const {
        return {"--data-dir", dir.Str() + "/data",
                "--seed",     "7",
                "--clock",    CLOCK,
                "--screen",   "540x960",
                "--scene",    "Game",
                "--set",      ads ? "ADS=sandbox" : "ADS=off",
                "--set",      testing_support::CLOSED_HOST_SETTING};
    }

    // Runs the script in plindo; its dumps, one a line.
    std::vector<json> Play(const std::string& script) {
        const std::string path = dir.Str() + "/session.txt";
        std::ofstream(path) << script;
        std::vector<std::string> command = {PLINDO_PROGRAM};
        for (const std::string& option : Options())
            command.push_back(option);
        command.insert(command.end(), {"--script", path});
        const sdl_test::ProgramRun run(command,
                                       {{"DISPLAY", xvfb.Display()},
                                        {"SDL_AUDIODRIVER", "dummy"},
                                        {"SDL_VIDEODRIVER", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt}},
                                       RUN_TIMEOUT_MS);
        EXPECT_EQ(run.Status(), 0) << run.Err();
        return Dumps(run.Out());
    }

    static std::vector<json> Dumps(const std::string& out) {
        std::vector<json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            dumps.push_back(json::parse(line));
        return dumps;
    }

    // The script line that saves a screenshot under this name.
    std::string Screenshot(const std::string& name) const {
        return "screenshot " + ShotPath(name) + "\n";
    }
    std::string ShotPath(const std::string& name) const { return dir.Str() + "/" + name; }

    CanvasShot Shot(const std::string& name) const {
        if (const char* keep = std::getenv("PLINDO_SHOT_DIR")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::error_code ignored;
            std::filesystem::copy_file(
                ShotPath(name),
                std::filesystem::path(keep) / (std::string(test->name()) + "-" + name),
                std::filesystem::copy_options::overwrite_existing, ignored);
        }
        std::string error;
        CanvasShot shot(ShotPath(name), error);
        EXPECT_EQ(shot.Width(), 540) << error;
        return shot;
    }

    testing_support::TempDir dir;
    sdl_test::XvfbServer xvfb{1280, 1024};
    bool ads = false;
};

TEST_F(ScreensShotTest, TheMenuShowsItsButtonsInTheirColoursWithTheLabelsClearOfTheIcons) {
    const auto dumps = Play("frames 30\ndump\n" + Screenshot("menu.png"));
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["screen"], "menu");
    const CanvasShot shot = Shot("menu.png");
    ExpectButtons(shot, {{"play", 0, -110, 400, 124, Palette::BUTTON_GREEN},
                         {"challenge", 0, -260, 400, 124, Palette::BUTTON_BLUE},
                         {"music", -150, -450, ROUND, ROUND, Palette::BUTTON_BLUE},
                         {"sound", 0, -450, ROUND, ROUND, Palette::BUTTON_BLUE},
                         {"rate", 150, -450, ROUND, ROUND, Palette::BUTTON_ORANGE}});
    // Between the trophy and "CHALLENGE", the longest label, the face shows through: past the
    // icon's end (its margin and size, 0.2 and 0.55 of the height), in the middle of the space
    // that WidgetBuilder leaves before the label.
    const float gap = -200 + 124 * (0.2f + 0.55f + 0.05f);
    EXPECT_GT(shot.Share(gap, -256, 3, CanvasShot::Of(Palette::BUTTON_BLUE), 30), 0.9f)
        << shot.Mean(gap, -256, 3);
}

TEST_F(ScreensShotTest, APoppedGroupBurstsWhereItsEggsWereAndItsBonusStartsAMultiplier) {
    // Three rows of mixed eggs over a green group, an x2 egg in the middle of it, right above
    // the launcher and its green egg.
    constexpr int G = 2;
    const std::string game = SavedGame({{{0}, {1}, {3}, {0}, {1}, {3}, {0}, {1}, {3}},
                                        {{1}, {3}, {0}, {1}, {3}, {0}, {1}, {3}},
                                        {{3}, {0}, {1}, {3}, {0}, {1}, {3}, {0}, {1}},
                                        {{0}, {1}, {3}, {G}, {G}, {3}, {1}, {0}},
                                        {{1}, {3}, {0}, {G}, {G, "X2"}, {G}, {0}, {3}, {1}}},
                                       516, G, 1, 500);
    const auto dumps =
        Play("pref set GAME_DATA string " + game +
             "\npref set HIGH_SCORE int 500\nframes 1\n"
             "click GameMenu.OnPlayClick\nframes 30\ndump\n" +
             Screenshot("ready.png") + "shoot 0\nframes 12\ndump\n" + Screenshot("burst.png"));
    ASSERT_EQ(dumps.size(), 2u);
    const json &ready = dumps[0], &burst = dumps[1];
    ASSERT_EQ(ready["phase"], "READY");
    EXPECT_EQ(burst["phase"], "PLAY");
    EXPECT_EQ(burst["multipliers"], json::array({2}));
    EXPECT_GT(burst["score"].get<int>(), 500);

    const CanvasShot before = Shot("ready.png"), after = Shot("burst.png");
    // Every egg where the game has it, and the launcher's two.
    int checked = 0;
    for (const json& ball : burst["balls"]) {
        const float x = ball["x"], y = ball["y"];
        if (y > 480)  // under the score panel
            continue;
        EXPECT_EQ(after.EggAt(x, y), ball["color"]) << "egg at " << x << ", " << y;
        ++checked;
    }
    EXPECT_GE(checked, 25);
    EXPECT_EQ(after.EggAt(0, -470), burst["shooter"]["current"]["color"]);
    EXPECT_EQ(after.EggAt(-200, -425), burst["shooter"]["next"]["color"]);

    // The green group was there and is bursting now: egg white splashed where each egg was
    // (the field has sunk a little in between, as its eggs' positions tell).
    const float sunk = float(ready["balls"][0]["y"]) - float(burst["balls"][0]["y"]);
    int popped = 0;
    for (const json& ball : ready["balls"]) {
        if (ball["color"] != G)
            continue;
        const float x = ball["x"], y = ball["y"];
        if (ball["type"] == "NORMAL") {  // the x2 egg wears its mark in the middle
            EXPECT_EQ(before.EggAt(x, y), G) << "green egg at " << x << ", " << y;
        }
        EXPECT_GT(after.Share(x, y - sunk, 30, CREAM, 40), 0.15f) << "burst at " << x << ", " << y;
        ++popped;
    }
    EXPECT_EQ(popped, 5);
    // The x2 badge, orange, at the start of the multipliers' row.
    const Rgb orange = CanvasShot::Of(Palette::BUTTON_ORANGE);
    EXPECT_LT(before.Share(-289, 456, 20, orange, 40), 0.05f);
    EXPECT_GT(after.Share(-289, 456, 20, orange, 40), 0.3f) << after.Mean(-289, 456, 20);
}

TEST_F(ScreensShotTest, PausingDimsTheGameBehindThePauseFormAndItsButtons) {
    const auto dumps =
        Play("frames 1\nclick GameMenu.OnPlayClick\nframes 30\nshoot 0\nframes 40\n" +
             Screenshot("play.png") + "click GameInfo.onPauseClick\nframes 20\ndump\n" +
             Screenshot("pause.png"));
    EXPECT_EQ(DumpShowing(dumps, "PauseForm")["phase"], "PAUSE");
    const CanvasShot play = Shot("play.png"), pause = Shot("pause.png");
    // Scenery beside and below the panel (560 x 700), two fifths as bright as it was.
    for (const auto& [x, y] : {std::pair{-330.0f, 0.0f}, {330, 200}, {0, -420}, {-200, -600}}) {
        const Rgb lit = play.Mean(x, y, 6), dim = pause.Mean(x, y, 6);
        EXPECT_NEAR(dim.r, lit.r * 0.38 + 8, 6) << x << ", " << y << ": " << lit << " " << dim;
        EXPECT_NEAR(dim.g, lit.g * 0.38 + 5, 6) << x << ", " << y << ": " << lit << " " << dim;
    }
    ExpectButtons(pause, {{"resume", 0, 170, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                          {"restart", 0, 40, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_BLUE},
                          {"home", 0, -90, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_ORANGE},
                          {"music", -150, -240, ROUND, ROUND, Palette::BUTTON_BLUE},
                          {"sound", 0, -240, ROUND, ROUND, Palette::BUTTON_BLUE},
                          {"rate", 150, -240, ROUND, ROUND, Palette::BUTTON_ORANGE}});
}

TEST_F(ScreensShotTest, TheGameOverFormAnnouncesTheNewRecordAndSharingSaysSoInAToast) {
    // A saved game of 4.321 points at the bottom line, the record it set already stored as the
    // game stores it during play.
    const auto dumps =
        Play("pref set GAME_DATA string " + GameAtTheBottomLine(4321) +
             "\npref set HIGH_SCORE int 4321\nframes 1\n"
             "click GameMenu.OnPlayClick\nframes 30\nshoot 0\nwait 7.5\ndump\n" +
             Screenshot("over.png") + "click GameOverForm.OnShareClick\nframes 30\ndump\n" +
             Screenshot("toast.png"));
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["phase"], "GAME_OVER");
    EXPECT_TRUE(Has(dumps[0]["forms"], "GameOverForm"));
    EXPECT_TRUE(Has(dumps[1]["forms"], "Toast"));

    const CanvasShot over = Shot("over.png");
    ExpectInk(over, "score", 0, 175, 60);
    ExpectInk(over, "best", 0, 30, 40);
    // The NEW badge (130 wide at 170, 250), at its left end beside the word.
    EXPECT_TRUE(over.Mean(122, 250, 6).Near(CanvasShot::Of(Palette::BUTTON_RED), 40))
        << "the NEW badge shows " << over.Mean(122, 250, 6);
    ExpectButtons(over, {{"replay", 0, -110, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                         {"home", -195, -255, ROUND, ROUND, Palette::BUTTON_ORANGE},
                         {"rank", -65, -255, ROUND, ROUND, Palette::BUTTON_BLUE},
                         {"share", 65, -255, ROUND, ROUND, Palette::BUTTON_GREEN},
                         {"rate", 195, -255, ROUND, ROUND, Palette::BUTTON_ORANGE}});

    // The toast's dark banner with its white words, below the panel.
    const CanvasShot toast = Shot("toast.png");
    EXPECT_GT(toast.Share(-200, -490, 12, INK, 30), 0.8f) << toast.Mean(-200, -490, 12);
    EXPECT_GT(toast.Share(0, -490, 30, {255, 255, 255}, 40), 0.05f);
    ExpectButtons(toast,
                  {{"replay", 0, -110, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN}});
}

TEST_F(ScreensShotTest, TheGiftFormOpensFortySecondsIntoASecondGame) {
    // Ten shots, then the rest of 40 s of play in frames of 0.1 s: the gift's clock is frame
    // time, and coarse frames keep the test quick. The shots keep the field clear of the bottom
    // line, where the countdown to the end would hold the gift's clock.
    const auto dumps = Play(
        "pref set NUMBER_PLAYGAME int 1\nframes 1\nclick GameMenu.OnPlayClick\nwait 3\n"
        "bot 10\nframes 400 0.1\nframes 30\ndump\n" +
        Screenshot("gift.png"));
    EXPECT_EQ(DumpShowing(dumps, "GiftForm")["phase"], "READY");
    const CanvasShot gift = Shot("gift.png");
    ExpectButtons(gift, {{"claim", 0, -90, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                         {"free", 0, -215, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_BLUE},
                         {"close", 266, 306, CLOSE, CLOSE, Palette::BUTTON_RED}});
    // The red box under its spinning glow.
    EXPECT_GT(gift.Share(-30, 90, 25, CanvasShot::Of(Palette::BUTTON_RED), 60), 0.3f)
        << gift.Mean(-30, 90, 25);
}

TEST_F(ScreensShotTest, TheNicknameFormShowsWhatWasTypedInItsField) {
    const auto dumps = Play(
        "frames 1\nclick GameMenu.OnChallengeClick\nframes 30\n"
        "type Rex the Tyrant\nframes 5\ndump\n" +
        Screenshot("nickname.png"));
    DumpShowing(dumps, "UpdateNickNameForm");
    const CanvasShot nickname = Shot("nickname.png");
    // The light field with dark letters across its middle, and nothing at its ends.
    EXPECT_GT(nickname.Share(-200, 20, 10, {250, 248, 244}, 16), 0.8f)
        << nickname.Mean(-200, 20, 10);
    ExpectInk(nickname, "the typed name", 0, 20, 40);
    ExpectButtons(nickname, {{"ok", 0, -130, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                             {"close", 266, 266, CLOSE, CLOSE, Palette::BUTTON_RED}});
}

TEST_F(ScreensShotTest, ANameInAnyScriptDrawsWholeWithFallbackFontsAndEmojiInColour) {
    const auto dumps = Play(
        "frames 1\nclick GameMenu.OnChallengeClick\nframes 30\n"
        "type Tr\u1ee9ng R\u1ed3ng \U0001F996\nframes 5\ndump\n" +
        Screenshot("script.png"));
    DumpShowing(dumps, "UpdateNickNameForm");
    const CanvasShot shot = Shot("script.png");
    ExpectInk(shot, "the Vietnamese letters", -40, 20, 40);
    // The dinosaur at the name's end keeps its own green, not the ink of the letters.
    EXPECT_GT(shot.Share(110, 24, 18, {150, 168, 32}, 40), 0.05f) << shot.Mean(110, 24, 18);
}

// The field at the bottom line offers a revive only when a rewarded ad is ready
// (GameBall::CheckShowRevive asks MaxManager::IsRewardAdAvailable), and these screens are drawn
// with no ad network, so it never is. The test runs the real scene in this process,
// brings the field to the bottom line by script and then opens the form as the rules would,
// through Game::ShowReviveForm.
TEST_F(ScreensShotTest, TheReviveFormCountsDownOverTheFieldAtTheBottomLine) {
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    const std::string script = dir.Str() + "/revive.txt";
    std::ofstream(script) << "pref set GAME_DATA string " << GameAtTheBottomLine(900)
                          << "\nframes 1\nclick GameMenu.OnPlayClick\nframes 30\nshoot 0\n"
                             "frames 30\n";
    std::vector<std::string> arguments = {"plindo"};
    for (const std::string& option : Options())
        arguments.push_back(option);
    arguments.insert(arguments.end(), {"--script", script});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    std::string error;
    const auto options = GAME::SessionOptions::Parse(int(argv.size()), argv.data(), true, error);
    ASSERT_TRUE(options) << error;
    const auto host = GAME::WindowHost::Open(*options, std::chrono::steady_clock::now(), error);
    ASSERT_TRUE(host) << error;
    std::ostringstream out, err;
    GAME::ScriptSession session(*host, out, err);
    std::ifstream lines(script);
    ASSERT_EQ(session.Run(lines), 0) << err.str();

    auto* game = host->GetRuntime().ActiveScene()->FindComponent<GAME::Game>();
    ASSERT_NE(game, nullptr);
    game->ShowReviveForm();
    std::istringstream rest("frames 30\ndump\n" + Screenshot("revive.png"));
    ASSERT_EQ(session.Run(rest), 0) << err.str();
    const json dump = DumpShowing(Dumps(out.str()), "ReviveForm");
    EXPECT_GT(dump["field"]["timeGameOver"].get<float>(), 0) << "still at the bottom line";

    const CanvasShot revive = Shot("revive.png");
    ExpectInk(revive, "the seconds left", 0, 135, 40);
    // The time bar, nearly full: its body, below the highlight along its top, whose edge a
    // fraction of a pixel moves.
    for (const float x : {-150.0f, 150.0f}) {
        EXPECT_TRUE(revive.Mean(x, 24, 4).Near(CanvasShot::Of(Palette::BUTTON_GREEN), 24))
            << revive.Mean(x, 24, 4);
    }
    ExpectButtons(revive, {{"revive", 0, -155, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                           {"close", 266, 316, CLOSE, CLOSE, Palette::BUTTON_RED}});
}

}  // namespace

// The sandbox ad network in the window, the way a player meets it in one game: the banner under
// the game screen, the pause's interstitial, the revive's rewarded ad counting down, and after
// the game the native ad break and the native ad in the game over form.
TEST_F(ScreensShotTest, TheSandboxAdsShowMarkedAsTestAdsAndKeepOffTheGamesButtons) {
    ads = true;
    const auto dumps =
        Play("pref set GAME_DATA string " + GameAtTheBottomLine(700) +
             // Held from an earlier fetch: the start-up's remote configuration applies it.
             "\npref set REMOTE_CONFIG_FETCHED string "
             "{\"is_show_ads_native_form_game_over\":\"true\"}\nframes 5\n"
             "click GameMenu.OnPlayClick\nframes 30\ndump\n" +
             Screenshot("banner.png") + "click GameInfo.onPauseClick\nframes 3\ndump\n" +
             Screenshot("interstitial.png") +
             "ad close\nframes 2\nclick PauseForm.OnResumeClick\nframes 2\nshoot 0\nwait 4.5\n"
             "click ReviveForm.OnReviveClick\nframes 1\nwait 2\ndump\n" +
             Screenshot("rewarded.png") + "ad close\nframes 2\nwait 2\ndump\n" +
             Screenshot("break.png") + "wait 3\ndump\n" + Screenshot("over.png"));
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["ads"]["banner"], "showing");
    EXPECT_EQ(dumps[1]["ads"]["interstitial"], "showing");
    EXPECT_EQ(dumps[2]["ads"]["rewarded"], "showing");
    EXPECT_EQ(dumps[3]["phase"], "GAME_OVER") << "closed early: no revive";
    EXPECT_TRUE(Has(dumps[3]["forms"], "GoogleAdsNativeForm"));
    EXPECT_TRUE(Has(dumps[4]["forms"], "GameOverForm"));
    EXPECT_EQ(dumps[4]["ads"]["native"], "showing");
    EXPECT_EQ(dumps[4]["ads"]["interstitial"], "ready") << "the pause's one is too recent";
    const Rgb orange = CanvasShot::Of(Palette::BUTTON_ORANGE);
    // The banner's "Test ad" flag in the strip below the game, the launcher above it.
    const CanvasShot banner = Shot("banner.png");
    EXPECT_GT(banner.Share(-290, -552, 16, orange, 30), 0.3f) << banner.Mean(-290, -552, 16);
    EXPECT_FALSE(banner.Mean(0, -480, 3).Near(banner.Mean(0, -600, 3), 30)) << "not the banner";
    // Full-screen: the flag top left, the close button's white ring top right, the dark
    // backdrop over the whole game.
    for (const char* name : {"interstitial.png", "rewarded.png"}) {
        const CanvasShot shot = Shot(name);
        EXPECT_GT(shot.Share(-270, 590, 16, orange, 30), 0.3f) << name << shot.Mean(-270, 590, 16);
        EXPECT_GT(shot.Share(300, 590, 36, {255, 255, 255}, 40), 0.1f) << name;
        const Rgb backdrop = shot.Mean(-330, -200, 4);
        EXPECT_LT(std::max({backdrop.r, backdrop.g, backdrop.b}), 110) << name << backdrop;
    }
    EXPECT_GT(Shot("rewarded.png").Share(0, -300, 60, {255, 255, 255}, 40), 0.05f)
        << "the countdown";
    // The interstitial's title, the longest, keeps off the screen's edges.
    for (const float x : {-352.0f, 352.0f}) {
        EXPECT_LT(Shot("interstitial.png").Share(x, 420, 6, {255, 255, 255}, 60), 0.02f)
            << "the title reaches the edge at " << x;
    }
    // The native ad under the game over form, its call to action clear of the form's buttons.
    const CanvasShot over = Shot("over.png");
    ExpectButtons(over, {{"replay", 0, -110, FORM_BUTTON_W, FORM_BUTTON_H, Palette::BUTTON_GREEN},
                         {"install", 209, -474, 150, 56, Palette::BUTTON_GREEN}});
    Shot("break.png");
}

// A rewarded ad watched to the end says so in words that fit the screen, and its close puts
// the field back in play.
TEST_F(ScreensShotTest, ARewardedAdWatchedToTheEndSaysSoWithinTheScreenAndRevives) {
    ads = true;
    // A one-second reward keeps the window's real-time frames short.
    std::filesystem::create_directories(dir.Str() + "/data");
    std::ofstream(dir.Str() + "/data/settings.conf") << "AD_REWARD_SECONDS=1\n";
    const auto dumps = Play("pref set GAME_DATA string " + GameAtTheBottomLine(700) +
                            "\nframes 5\nclick GameMenu.OnPlayClick\nframes 30\nshoot 0\nwait 4.5\n"
                            "click ReviveForm.OnReviveClick\nframes 1\nwait 1.5\ndump\n" +
                            Screenshot("earned.png") + "ad close\nframes 2\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["ads"]["rewarded"], "showing");
    EXPECT_EQ(dumps[1]["phase"], "PLAY");
    EXPECT_TRUE(dumps[1]["field"]["up"].get<bool>()) << "the field is pushed back";
    const CanvasShot earned = Shot("earned.png");
    EXPECT_GT(earned.Share(0, -300, 40, {255, 255, 255}, 40), 0.05f) << "the words";
    for (const float x : {-352.0f, 352.0f}) {
        EXPECT_LT(earned.Share(x, -300, 6, {255, 255, 255}, 60), 0.02f)
            << "the words reach the edge at " << x;
    }
}
