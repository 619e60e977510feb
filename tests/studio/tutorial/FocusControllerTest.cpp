/*
 * Checks how a focus window closes in on a target and fades away again, on a 1080 x 1920 canvas
 * built by hand. Tests call Execute and UnFocus, advance frames where the change is animated, and
 * read back the window's size, the overlay's alpha, the block panel and the log of finished
 * callbacks. The expected sizes of the eight panels follow from the window's place and size alone,
 * so they can also be checked in mid-animation.
 */
#include "studio/tutorial/FocusController.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;
using Kelu::Tutorial::FocusController;
using Kelu::Tutorial::FocusType;

namespace {

// Steps of 1/8 s land exactly on the end of the 0.25 s animations.
constexpr float Step = 0.125f;

// Holds widths and heights, not positions. Sizes() and From() fill it by position in braces, so a
// new field order here means the same change in both.
struct Panels {
    Vector2 bottomLeft, bottomRight, topLeft, topRight, left, right, top, bottom;
};

class FocusControllerTest : public uitest::UiTest {
protected:
    FocusController* focus = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        UiTest::SetUp();
        canvas = OverlayCanvas();
        Transform* root = canvas->GetTransform();
        GameObject* overlay = Element("Focus", root, {}, {1080, 1920})->GetGameObject();
        focus = overlay->AddComponent<FocusController>();
        focus->canvasGroup = overlay->AddComponent<CanvasGroup>();
        focus->parentCanvas = static_cast<RectTransform*>(root);
        focus->center =
            ImageAt("Center", overlay->GetTransform())->GetGameObject()->GetComponent<RectTransform>();
        for (auto* panel : {&focus->bottomLeft, &focus->bottomRight, &focus->topRight, &focus->topLeft,
                            &focus->left, &focus->right, &focus->top, &focus->bottom})
            *panel = Element("Panel", overlay->GetTransform());
        focus->blockPanel = ImageAt("Block", overlay->GetTransform())->GetGameObject();
        // Starts switched off, with the alpha at 0 below, so that a blocking panel or a visible
        // overlay can only come from the calls under test.
        focus->blockPanel->SetActive(false);
        auto texture = std::make_shared<Texture2D>(4, 4);
        focus->focusSp = {Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}),
                          Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f})};
        focus->canvasGroup->SetAlpha(0);
    }

    RectTransform* Target(Vector2 position, Vector2 size = {100, 60}) {
        return Element("Target", canvas->GetTransform(), position, size);
    }
    // The text is captured by value: the caller's literal becomes a temporary string that is gone
    // by the time an animated callback runs.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    Vector2 Window() const { return focus->center->SizeDelta(); }
    float Alpha() const { return focus->canvasGroup->Alpha(); }
    bool Blocking() const { return focus->blockPanel->ActiveSelf(); }
    Panels Sizes() const {
        return {focus->bottomLeft->SizeDelta(), focus->bottomRight->SizeDelta(), focus->topLeft->SizeDelta(),
                focus->topRight->SizeDelta(),   focus->left->SizeDelta(),        focus->right->SizeDelta(),
                focus->top->SizeDelta(),        focus->bottom->SizeDelta()};
    }
    // Left and right widths, bottom and top heights around a window of size w x h.
    static Panels From(float l, float r, float b, float t, Vector2 window) {
        return {{l, b}, {r, b}, {l, t}, {r, t}, {l, window.y}, {r, window.y}, {window.x, t}, {window.x, b}};
    }
    // A window at (x, y) that lies inside the 1080 x 1920 canvas.
    static Panels Inside(Vector2 at, Vector2 window) {
        // The canvas centre is (0, 0), so the edges lie 540 and 960 away. At (100, -200) a 150 x
        // 110 window leaves 540 + 100 - 75 = 565 on the left and 960 - 200 - 55 = 705 below.
        // Nothing is clamped here.
        return From(540 + at.x - window.x / 2, 540 - at.x - window.x / 2, 960 + at.y - window.y / 2,
                    960 - at.y - window.y / 2, window);
    }
    static void ExpectPanels(const Panels& got, const Panels& want) {
        const Vector2 Panels::*fields[] = {&Panels::bottomLeft, &Panels::bottomRight, &Panels::topLeft,
                                           &Panels::topRight,   &Panels::left,        &Panels::right,
                                           &Panels::top,        &Panels::bottom};
        for (auto field : fields) {
            EXPECT_NEAR((got.*field).x, (want.*field).x, 1e-3);
            EXPECT_NEAR((got.*field).y, (want.*field).y, 1e-3);
        }
    }
};

TEST_F(FocusControllerTest, TheWindowClosesInOnTheTargetWhileTheOverlayFadesIn) {
    focus->Execute(Target({100, -200}), 0.66f, FocusType::Defaut, true, Note("focused"));
    // Before any frame runs the window already has its start size, 200 more than the 100 x 60
    // target on each axis; it ends at 50 more, 150 x 110.
    EXPECT_EQ(Window(), Vector2(300, 260));
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(focus->center->AnchoredPosition(), Vector2(100, -200));
    EXPECT_EQ(focus->center->Position().z, 0);
    EXPECT_TRUE(log.empty());

    Frames(1, Step);
    // The size in between is read back and only bounded, so the test does not depend on the easing
    // curve, yet the panels must fit that very size.
    Vector2 halfway = Window();
    EXPECT_GT(halfway.x, 150);
    EXPECT_LT(halfway.x, 300);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 0.66f);
    ExpectPanels(Sizes(), Inside({100, -200}, halfway));
    EXPECT_TRUE(Blocking());

    Frames(1, Step);
    EXPECT_EQ(Window(), Vector2(150, 110));
    EXPECT_FLOAT_EQ(Alpha(), 0.66f);
    ExpectPanels(Sizes(), From(565, 365, 705, 1105, {150, 110}));
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(log, std::vector<std::string>{"focused"});
    Frames(4, Step);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(FocusControllerTest, PanelsFillTheCanvasAroundTheWindowAndNeverGoNegative) {
    struct Case {
        const char* what;
        Vector2 at;
        float l, r, b, t;
    };
    // Past an edge the panel there is 0, not negative: at x = 600 the right side would be 540 -
    // 600 - 75 = -135. The opposite panel still grows with the distance, to 540 + 600 - 75 = 1065.
    const Case cases[] = {
        {"centred", {0, 0}, 465, 465, 905, 905},
        {"touching the left edge", {-465, 0}, 0, 930, 905, 905},
        {"past the top right corner", {600, 1000}, 1065, 0, 1905, 0},
        {"past the bottom edge", {0, -1000}, 465, 465, 0, 1905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus->Execute(Target(c.at), 0.66f, FocusType::Defaut, false, nullptr, 50);
        ExpectPanels(Sizes(), From(c.l, c.r, c.b, c.t, {150, 110}));
    }
}

TEST_F(FocusControllerTest, WithoutAnimationBothEndsCompleteBeforeTheyReturn) {
    focus->Execute(Target({0, 0}, {200, 100}), 0.5f, FocusType::Circle, false, Note("focused"), 20);
    EXPECT_EQ(log, std::vector<std::string>{"focused"});
    // The last argument, 20, takes the place of the default 50: 200 x 100 becomes 220 x 120.
    EXPECT_EQ(Window(), Vector2(220, 120));
    EXPECT_EQ(Alpha(), 0.5f);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(focus->center->GetGameObject()->GetComponent<Image>()->Sprite(), focus->focusSp[1]);

    focus->UnFocus(false, Note("unfocused"));
    EXPECT_EQ(log, (std::vector<std::string>{"focused", "unfocused"}));
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Blocking());
    EXPECT_TRUE(focus->GetGameObject()->ActiveSelf());
}

// UnFocus raises the block panel at once and lowers it when the fade is over; the overlay object
// itself stays active.
TEST_F(FocusControllerTest, UnfocusFadesOutBehindTheBlockPanel) {
    focus->Execute(Target({0, 0}), 0.66f, FocusType::Defaut, false);
    focus->UnFocus(true, Note("unfocused"));
    EXPECT_TRUE(Blocking());
    Frames(1, Step);
    EXPECT_GT(Alpha(), 0);
    EXPECT_TRUE(log.empty());
    Frames(1, Step);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(log, std::vector<std::string>{"unfocused"});
    EXPECT_TRUE(focus->GetGameObject()->ActiveSelf());
}

TEST_F(FocusControllerTest, ANewFocusDuringTheAnimationRestartsFromItsOwnStart) {
    focus->Execute(Target({0, 0}), 0.66f, FocusType::Defaut, true, Note("first"));
    Frames(1, Step);
    // The first animation is halfway here. Left alive, it would finish one step later and log
    // "first". The new one starts over at 200 more than its own target, with alpha 0, and needs
    // both steps below.
    focus->Execute(Target({0, 300}, {200, 100}), 0.8f, FocusType::Defaut, true, Note("second"));
    EXPECT_EQ(Window(), Vector2(400, 300));
    EXPECT_EQ(Alpha(), 0);
    Frames(2, Step);
    EXPECT_EQ(Window(), Vector2(250, 150));
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    ExpectPanels(Sizes(), Inside({0, 300}, {250, 150}));
    EXPECT_EQ(log, std::vector<std::string>{"second"}) << "the first focus was killed, not completed";
}

} // namespace
