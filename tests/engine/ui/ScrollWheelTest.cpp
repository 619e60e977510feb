#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ScrollWheelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = OverlayCanvas();
        scroll = ScrollView(canvas->GetRectTransform());
        view = static_cast<RectTransform*>(scroll->GetTransform());
        content = scroll->Content();
        // An item inside: the wheel over it still scrolls the view around it.
        item = ImageAt("Item", content, {0, 400}, {200, 100}); // 100 below the top
        outside = ImageAt("Outside", canvas->GetRectTransform(), {0, 400}, {200, 100});
    }

    static void Wheel(Vector2 at, Vector2 turn) {
        Input::SimulateMouseMove(at);
        Input::SimulateMouseScroll(turn);
        Frames(1);
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Image* item = nullptr;
    Image* outside = nullptr;
};

// Turning the wheel towards the player shows what lies below; turns in one frame add up; the view
// stops at the content's ends; a wheel elsewhere scrolls nothing.
TEST_F(ScrollWheelTest, WheelScrollsTheViewUnderTheMouseWithinItsContent) {
    Vector2 overItem = ScreenCentre(item->GetRectTransform());
    Wheel(overItem, {0, -1});
    EXPECT_NEAR(content->AnchoredPosition().y, 40, 1e-3f);
    Input::SimulateMouseScroll({0, -2});
    Wheel(overItem, {0, -0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 140, 1e-3f);
    Wheel(overItem, {0, 3});
    EXPECT_NEAR(content->AnchoredPosition().y, 20, 1e-3f);
    Wheel(overItem, {0, 5});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f) << "clamped at the top";
    Wheel(overItem, {0, -100});
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f) << "clamped at the bottom";

    Wheel(ScreenCentre(outside->GetRectTransform()), {0, 5});
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
    Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::zero()) << "a turn lasts one frame";
}

// A view that only scrolls sideways takes the plain wheel as a sideways turn.
TEST_F(ScrollWheelTest, SidewaysViewTakesThePlainWheel) {
    scroll->SetVertical(false);
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1000, 0});
    content->SetAnchoredPosition({0, 0});
    Wheel(ScreenCentre(view), {0, -2});
    EXPECT_NEAR(content->AnchoredPosition().x, -80, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
}

} // namespace
