/*
 * Runs the toast, the canvas scalers and the safe-area component in a headless runtime and
 * compares the positions, sizes and scales they leave with numbers worked out by hand. Each test
 * loops over screen sizes and builds a fresh runtime per size, so nothing carries over from one
 * case to the next. The set-up order matters: the screen size, and the canvas or mode a component
 * depends on, are in place before the component does its work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "screens/CanvasScaleController.h"
#include "screens/CanvasScaler.h"
#include "screens/CustomCanvasScaler.h"
#include "screens/Game.h"
#include "screens/SafeArea.h"
#include "screens/ScreenTest.h"
#include "screens/Toast.h"
#include "support/HeadlessRuntime.h"

using namespace screens_test;
using Mode = GAME::CustomCanvasScaler::ScaleMode;

// The banner's local x tells the whole story: it comes from -width to 0, rests, steps back to
// BACKSTEP and leaves at +width. The test samples it once a frame and notes when each stage is
// seen.
TEST(Toast, SlidesInEasedStaysThreeSecondsStepsBackAndSlidesOutAtSixThousandPixelsASecond) {
    for (const char* screen : {"720x1280", "1080x1920"}) {
        GameSession::Options options = InMenu();
        options.screen = screen;
        GameSession game(options);
        game.Frames(1);
        TROX::Toast& toast = *game.Game().toast;
        const engine::Node& banner = *toast.toastTransform;
        const float width = float(game.Runtime().GetCamera().ScreenWidth());
        const double start = game.Runtime().GetClock().RunningSeconds();
        toast.ShowToast("Hello");
        EXPECT_EQ(toast.toastText->GetText(), "Hello");
        // Strictly between the two ends: the call itself must already have moved the banner off
        // its start, without reaching the centre.
        EXPECT_GT(banner.LocalPosition().x, -width);
        EXPECT_LT(banner.LocalPosition().x, 0);

        double centred = -1, hidden = -1;
        bool steppedBack = false, leftToTheRight = false;
        // The 5 s limit stops the loop when the banner stays up; hidden then keeps its -1 and the
        // last check fails.
        while (banner.ActiveFlag() && game.Runtime().GetClock().RunningSeconds() - start < 5) {
            game.Frames(1);
            const double t = game.Runtime().GetClock().RunningSeconds() - start;
            const float x = banner.LocalPosition().x;
            // Only the first frame at the centre counts, since the banner rests there for many.
            // The exact comparison needs the slide to end on 0 itself.
            if (centred < 0 && x == 0)
                centred = t;
            // Both flags latch, because the banner may hold these positions for a single frame.
            steppedBack |= x == TROX::Toast::BACKSTEP;
            leftToTheRight |= x == width;
            if (!banner.ActiveFlag())
                hidden = t;
        }
        // At width 720 the way in takes 0.12 s, the step back 0.017 s and the way out 0.137 s, 100
        // longer because it starts from the step back. With the 3 s rest the banner hides at about
        // 3.27 s.
        const double in = width / 6000.0, out = (width + 100) / 6000.0, step = 100 / 6000.0;
        EXPECT_NEAR(centred, in, 1.5 / 60) << screen;
        EXPECT_TRUE(steppedBack) << screen;
        EXPECT_TRUE(leftToTheRight) << screen;
        // The tolerance is wider than for the arrival, as each stage may end up to a frame late
        // and the delays add up.
        EXPECT_NEAR(hidden, in + 3 + step + out, 3.5 / 60) << screen;
    }
}

TEST(CanvasScaleController, KeepsTheScalerOnlyUpToTheWidthThreshold) {
    // 720 and 721 lie on either side of the threshold, which itself still keeps the scaler.
    for (const int width : {720, 721, 480, 1080}) {
        testing_support::HeadlessRuntime rt;
        LogLines log(rt.Runtime());
        rt.Runtime().SetScreenSize(width, 1280);
        engine::Node* canvas = rt.Scene().CreateNode("Canvas");
        auto* scaler = canvas->AddComponent<TROX::CanvasScaler>();
        canvas->AddComponent<TROX::CanvasScaleController>();
        rt.Frames(1);
        EXPECT_EQ(scaler->Enabled(), width <= 720) << width;
        // Exactly one line, so a controller that logs again, or reports another width, fails.
        EXPECT_EQ(log.Count("(Screen.width" + std::to_string(width)), 1) << width;
        if (!scaler->Enabled()) {
            // Dividing by the camera's scale cancels the enlargement the camera applies to canvas
            // units.
            EXPECT_FLOAT_EQ(canvas->LocalScale().x, 1 / rt.Runtime().GetCamera().Scale())
                << "off, one unit is one pixel";
        }
    }
}

TEST(CustomCanvasScaler, ScalesByWidthHeightOrTheSmallerOfTheTwo) {
    struct Case {
        Mode mode;
        int width, height;
        float factor;
    };
    // The factors follow from a 1920 x 1080 reference: 1080 / 1920 = 0.5625 by width and 2340 /
    // 1080 = 2.17 by height. The last case makes the height the smaller one: 3840 / 1920 = 2
    // against 1080 / 1080 = 1.
    for (const Case c :
         {Case{Mode::ScaleWithWidth, 1080, 2340, 0.5625f},
          Case{Mode::ScaleWithHeight, 1080, 2340, 2340 / 1080.0f},
          Case{Mode::ScaleWithMin, 1080, 2340, 0.5625f}, Case{Mode::ScaleWithMin, 3840, 1080, 1}}) {
        testing_support::HeadlessRuntime rt;
        rt.Runtime().SetScreenSize(c.width, c.height);
        engine::Node* canvas = rt.Scene().CreateNode("Canvas");
        auto* custom = canvas->AddComponent<GAME::CustomCanvasScaler>();
        // Set before the first frame, so that the frame already scales by this mode.
        custom->scaleMode = c.mode;
        rt.Frames(1);
        auto* scaler = canvas->FindComponent<TROX::CanvasScaler>();
        ASSERT_NE(scaler, nullptr) << "added when the node has none";
        EXPECT_FLOAT_EQ(scaler->ScaleFactor(), c.factor) << int(c.mode) << " " << c.width;
        EXPECT_FLOAT_EQ(canvas->LocalScale().x, c.factor / rt.Runtime().GetCamera().Scale());
    }
}

namespace {

// A headless platform whose safe area is whatever the test gives it, in screen pixels.
class NotchedPlatform : public engine::HeadlessPlatform {
  public:
    NotchedPlatform(int width, int height, Rect safe)
        : HeadlessPlatform(width, height), safe(safe) {}
    Rect SafeArea() const override { return safe; }

  private:
    Rect safe;
};

}  // namespace

TEST(SafeArea, FitsItsNodeToTheUncoveredPartOfTheCanvas) {
    struct Case {
        int width, height;
        engine::Platform::Rect safe;
        engine::Vec2 size;
        engine::Vec3 position;
    };
    // The rectangle's y counts from the bottom of the screen, while the position is the centre's
    // offset from the canvas's centre. In the second case the centre is at 80 + 1200 / 2 = 680,
    // which is 40 above 640. In the third the canvas is drawn 1920 pixels high, from 240 to 2160,
    // so a cover that starts at 2300 takes nothing from it.
    for (const Case c : {
             Case{720, 1280, {0, 0, 720, 1220}, {720, 1220}, {0, -30, 0}},   // a notch on top
             Case{720, 1280, {40, 80, 640, 1200}, {640, 1200}, {0, 40, 0}},  // bars all round
             Case{1080, 2400, {0, 0, 1080, 2300}, {720, 1280}, {0, 0, 0}},   // in the letterbox
         }) {
        // Declared before the runtime, which holds their addresses, so that they outlive it.
        engine::HeadlessAudio audio;
        NotchedPlatform platform(c.width, c.height, c.safe);
        engine::Runtime runtime(engine::Clock(), 1, nullptr, {nullptr, &audio, &platform}, c.width,
                                c.height);
        runtime.RegisterScene("Test", [](engine::Scene&) {});
        runtime.LoadScene("Test");
        runtime.RunFrame(0);
        engine::Node* canvas = runtime.ActiveScene()->CreateNode("Canvas");
        canvas->SetSize({720, 1280});
        engine::Node* area = runtime.ActiveScene()->CreateNode("Safe", canvas);
        // No frame runs after this, so the component has to fit its node as it is added; the
        // canvas's size and the parent must be set by then.
        area->AddComponent<TROX::SafeArea>();
        EXPECT_FLOAT_EQ(area->Size().x, c.size.x) << c.width << " " << c.safe.x;
        EXPECT_FLOAT_EQ(area->Size().y, c.size.y) << c.width << " " << c.safe.x;
        // An absolute tolerance, since a relative comparison with an expected 0 would reject the
        // smallest rounding error.
        EXPECT_NEAR(area->LocalPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(area->LocalPosition().y, c.position.y, 1e-3f);
    }
}
