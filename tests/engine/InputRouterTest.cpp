/*
 * Sends presses, drags and releases to the input router in screen pixels and checks which node's
 * handler receives them. The fixture builds rectangles in world units and gives them pads that
 * write to one shared log, so a single comparison covers both the receiver and the order. Among
 * overlapping root nodes, the one created later lies on top. The last test checks the camera's
 * conversion between world and screen by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerHandler.h"
#include "engine/RectMask.h"
#include "support/HeadlessRuntime.h"

using engine::Node;
using engine::Vec2;

namespace {

// Records the pointer events it takes.
class Pad : public engine::Component, public engine::PointerHandler {
  public:
    // Belongs to the fixture and has to be set before the first event, because the handlers use it
    // unchecked; PadOn does that.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const engine::PointerEvent&) override { log->push_back(Name() + ":down"); }
    void OnDrag(const engine::PointerEvent&) override { log->push_back(Name() + ":drag"); }
    void OnPointerUp(const engine::PointerEvent&) override { log->push_back(Name() + ":up"); }
    void OnPointerExit(const engine::PointerEvent&) override { log->push_back(Name() + ":exit"); }

  private:
    std::string Name() const { return GetNode().Name(); }
};

struct InputTest : ::testing::Test {
    testing_support::HeadlessRuntime rt;
    std::vector<std::string> log;

    // A rectangle centred at (x, y) in world units that takes raycasts.
    Node* Area(const char* name, float x, float y, float w, float h, Node* parent = nullptr) {
        Node* node = rt.Scene().CreateNode(name, parent);
        node->SetLocalPosition({x, y, 0});
        node->SetSize({w, h});
        node->AddComponent<engine::Image>()->SetRaycastTarget(true);
        return node;
    }
    Pad* PadOn(Node* node) {
        auto* pad = node->AddComponent<Pad>();
        pad->log = &log;
        return pad;
    }
    // World point to screen pixels (720 x 1280 screen: scale 1, origin bottom-left).
    static Vec2 Screen(float x, float y) { return {x + 360, y + 640}; }
};

}  // namespace

TEST_F(InputTest, ThePressGoesToTheTopmostAndTheReleaseFollowsIt) {
    PadOn(Area("below", 0, 0, 400, 400));
    PadOn(Area("above", 0, 0, 100, 100));
    auto& input = rt.Runtime().Input();
    // The press lands on "above", which then holds the pointer until release, even at (300, 300),
    // outside both areas.
    input.PointerDown(0, Screen(10, 10));
    input.PointerDrag(0, Screen(300, 300));  // far outside "above": still its drag
    input.PointerUp(0, Screen(300, 300));
    // "above" reaches only 50 units from the centre and "below" reaches 200, so x = 150 hits
    // "below" alone. This also shows that the earlier release let go of the pointer.
    input.PointerDown(0, Screen(150, 0));
    EXPECT_EQ(log,
              (std::vector<std::string>{"above:down", "above:drag", "above:up", "below:down"}));
}

TEST_F(InputTest, APressMeantForOneHandlerHappensOnlyWhereThatHandlerIsOnTop) {
    Pad* below = PadOn(Area("below", 0, 0, 400, 400));
    PadOn(Area("above", 0, 0, 100, 100));
    auto& input = rt.Runtime().Input();
    // The result says whether the press took place. A refused press captures nothing, so the
    // release that follows has no receiver.
    EXPECT_FALSE(input.PointerDownOn(0, Screen(10, 10), *below));
    input.PointerUp(0, Screen(10, 10));
    EXPECT_TRUE(log.empty()) << "nothing is pressed where another handler is on top";
    EXPECT_TRUE(input.PointerDownOn(0, Screen(150, 0), *below));
    input.PointerUp(0, Screen(150, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up"}));
}

// The form is hit first and has no handler on itself or above it, so the press ends there and does
// not fall through to the game.
TEST_F(InputTest, AnImageWithoutAHandlerBlocksWhatLiesUnderIt) {
    PadOn(Area("game", 0, 0, 720, 1280));
    Node* form = Area("form", 0, 0, 600, 800);
    rt.Runtime().Input().PointerDown(0, Screen(0, 0));
    EXPECT_TRUE(log.empty());
    form->SetActiveFlag(false);
    // The first press was never released, yet a new press of the same pointer is routed afresh and
    // now finds the game.
    rt.Runtime().Input().PointerDown(0, Screen(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"game:down"}));
}

TEST_F(InputTest, AHandlerOnAParentTakesTheEventsOfItsChildrenImages) {
    Node* parent = rt.Scene().CreateNode("parent");
    // The parent has a handler but no image, so it cannot be hit itself; the press hits the icon
    // and climbs to it.
    PadOn(parent);
    Area("icon", 50, 50, 20, 20, parent);
    rt.Runtime().Input().PointerDown(0, Screen(50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"parent:down"}));
}

TEST_F(InputTest, MaskedRowsOutsideTheViewportCannotBeHit) {
    Node* viewport = Area("viewport", 0, 0, 200, 200);
    viewport->AddComponent<engine::RectMask>();
    // The row covers heights 250 to 350 while the viewport ends at 100, so the press is inside the
    // row but cut off by the mask.
    PadOn(Area("row", 0, 300, 200, 100, viewport));
    rt.Runtime().Input().PointerDown(0, Screen(0, 300));
    EXPECT_TRUE(log.empty());
}

// A click needs both the press and the release over the button. The second release is at height
// 300, far beyond the button's 50, so only the first pair counts, but it still clears the pressed
// state.
TEST_F(InputTest, AButtonClicksOnlyWhenReleasedOverIt) {
    int clicks = 0;
    Node* node = Area("play", 0, 0, 200, 100);
    auto* button = node->AddComponent<engine::Button>();
    button->Bind("GameMenu.OnPlayClick", [&] { ++clicks; });
    auto& input = rt.Runtime().Input();
    input.PointerDown(0, Screen(0, 0));
    EXPECT_TRUE(button->IsPressed());
    input.PointerUp(0, Screen(0, 0));
    input.PointerDown(0, Screen(0, 0));
    input.PointerUp(0, Screen(0, 300));  // dragged off before release
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST(Camera, LetterboxesTheCanvasAndConvertsBothWays) {
    engine::Camera camera(1080, 2400);  // taller than 9:16: bars above and below
    // The 720 x 1280 canvas takes the smaller of 1080 / 720 = 1.5 and 2400 / 1280 = 1.875, so it
    // fits both ways.
    EXPECT_FLOAT_EQ(camera.Scale(), 1.5f);
    const engine::Vec3 top = camera.WorldToScreen({0, 640, 0});
    EXPECT_FLOAT_EQ(top.x, 540);
    // World zero is the screen centre, 1200 pixels up, and 640 * 1.5 adds 960. The 240 pixels left
    // above are the bar.
    EXPECT_FLOAT_EQ(top.y, 1200 + 960);
    const engine::Vec3 back = camera.ScreenToWorld(top);
    EXPECT_FLOAT_EQ(back.y, 640);
}
