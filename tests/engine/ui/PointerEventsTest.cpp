/*
 * Drives simulated touches through the event system and checks which objects hear which pointer
 * events and when a button counts as clicked. The fixture puts two buttons on one canvas, A in the
 * middle and B 300 to its right, and counts their clicks; its helpers press, move and release
 * finger 0 with a frame after each step, so that one step is handled before the next. Probe
 * components write what they hear to a journal shared by the tests, which is compared in order
 * with an expected list.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace {

// The probes of different objects write to this one list, so it shows the order of dispatch across
// objects. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

// Writes every pointer event it gets to the journal as "Object:Event".
struct Probe : Behaviour,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IPointerEnterHandler,
               IPointerExitHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler,
               IDropHandler {
    bool takesDrags = true;
    void Note(const char* what) { journal.push_back(GetGameObject()->Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

// Only presses and clicks, so that a drag handler above it can take the drag.
struct PressProbe : Behaviour, IPointerDownHandler, IPointerUpHandler {
    void OnPointerDown(PointerEventData&) override { journal.push_back(GetGameObject()->Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { journal.push_back(GetGameObject()->Name() + ":up"); }
};

class PointerEventsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        journal.clear();
        // The member initialisers run once per fixture object, but ClickRules calls SetUp for each
        // case on the same object, so the counters must be zeroed here.
        clicksA = clicksB = 0;
        canvas = OverlayCanvas();
        a = ButtonAt("A", canvas->GetRectTransform(), {0, 0}, {200, 200});
        b = ButtonAt("B", canvas->GetRectTransform(), {300, 0}, {200, 200});
        a->OnClick().AddListener([this] { ++clicksA; });
        b->OnClick().AddListener([this] { ++clicksB; });
    }

public:
    // Public because the ClickRules lambdas reach it through a PointerEventsTest reference; a test
    // body is a derived class, and C++ denies it protected members through a reference to the
    // base.
    Vector2 AtA(Vector2 offset = {}) const {
        return ScreenCentre(a->GetImage()->GetRectTransform()) + offset;
    }
    Vector2 AtB() const { return ScreenCentre(b->GetImage()->GetRectTransform()); }

    static void Press(Vector2 p) {
        Input::SimulateTouchDown(0, p);
        Frames(1);
    }
    static void MoveTo(Vector2 p) {
        Input::SimulateTouchMove(0, p);
        Frames(1);
    }
    static void Release() {
        // Takes no position: the finger lifts where the last move left it, which is how a drop can
        // land on B.
        Input::SimulateTouchUp(0);
        Frames(1);
    }

    Canvas* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(PointerEventsTest, AClickComesWithTheReleaseNotThePress) {
    Press(AtA());
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Release();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->IsPressed());
    Frames(2);
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(PointerEventsTest, ClickRules) {
    struct Case {
        const char* name;
        std::function<void(PointerEventsTest&)> play;
        int clicksA;
        int clicksB;
    };
    const Case cases[] = {
        {"a tap", [](PointerEventsTest& t) { Tap(t.AtA()); }, 1, 0},
        {"a release over another button clicks neither",
         [](PointerEventsTest& t) {
             Press(t.AtA());
             MoveTo(t.AtB());
             Release();
         },
         0, 0},
        {"a drag away and back clicks nothing",
         [](PointerEventsTest& t) {
             Press(t.AtA());
             // 40 px keeps the finger inside A, which reaches 100 from its centre, so it is the
             // drag and not leaving the button that costs the click.
             MoveTo(t.AtA({40, 0}));
             MoveTo(t.AtA());
             Release();
         },
         0, 0},
        {"a wobble inside the drag threshold still clicks",
         [](PointerEventsTest& t) {
             Press(t.AtA());
             // This move is about 8.5 px long. The scroll test starts a drag with a 20 px move, so
             // the threshold has to lie between the two.
             MoveTo(t.AtA({6, -6}));
             Release();
         },
         1, 0},
        {"a button that is not interactable",
         [](PointerEventsTest& t) {
             t.a->SetInteractable(false);
             Tap(t.AtA());
         },
         0, 0},
        {"a canvas group that forbids interaction",
         [](PointerEventsTest& t) {
             t.canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
             Tap(t.AtA());
             Tap(t.AtB());
         },
         0, 0},
        {"a disabled button",
         [](PointerEventsTest& t) {
             t.a->SetEnabled(false);
             Tap(t.AtA());
         },
         0, 0},
        {"a button switched off while pressed",
         [](PointerEventsTest& t) {
             Press(t.AtA());
             t.a->GetGameObject()->SetActive(false);
             Release();
         },
         0, 0},
        {"a mouse click is not a touch",
         [](PointerEventsTest& t) {
             Input::SimulateMouseMove(t.AtA());
             Input::SimulateMouseDown(0);
             Input::SimulateMouseUp(0);
             Frames(3);
         },
         0, 0},
        {"two fingers tap two buttons",
         [](PointerEventsTest& t) {
             // Both taps are given before a frame runs, so the presses of fingers 0 and 1 have to
             // be tracked apart.
             Input::SimulateTap(t.AtA(), 0);
             Input::SimulateTap(t.AtB(), 1);
             Frames(2);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        // The test framework has already called SetUp once before this body and calls TearDown
        // again after it, so both must bear being run once more than the loop alone needs.
        SetUp();
        c.play(*this);
        EXPECT_EQ(clicksA, c.clicksA) << c.name;
        EXPECT_EQ(clicksB, c.clicksB) << c.name;
        TearDown();
    }
}

TEST_F(PointerEventsTest, DragAndReleaseGoToThePressedObjectEvenAfterItIsLeft) {
    a->GetGameObject()->AddComponent<Probe>();
    b->GetGameObject()->AddComponent<Probe>();
    Press(AtA());
    MoveTo(AtA({5, 0}));
    MoveTo(AtB());
    MoveTo(AtB() + Vector2{0, 20});
    // On release the pressed object hears up first, then the object under the finger hears drop,
    // then the drag ends; B is left last, because a lifted finger is over nothing.
    Release();
    // The 5-pixel move stays inside the drag threshold; the drag begins on the way to B.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:begin drag", "A:drag",
                                        "A:drag", "A:up", "B:drop", "A:end drag", "B:exit"}));
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(PointerEventsTest, AScrollDragTakesThePressFromTheButtonInside) {
    ScrollRect* scroll = ScrollView(canvas->GetRectTransform());
    scroll->SetHorizontal(false);
    auto* view = static_cast<RectTransform*>(scroll->GetTransform());
    RectTransform* content = scroll->Content();
    // 100 below the content's top, which is the view's top.
    Button* item = ButtonAt("Item", content, {0, 400}, {200, 100});
    item->GetGameObject()->AddComponent<PressProbe>();
    int itemClicks = 0;
    item->OnClick().AddListener([&] { ++itemClicks; });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    Vector2 start = ScreenCentre(item->GetImage()->GetRectTransform());
    Press(start);
    EXPECT_EQ(journal, std::vector<std::string>{"Item:down"}) << "the press reaches the item at once";
    // 20 px is past the drag threshold. Nothing on the item handles drags, so the drag goes to the
    // scroll view above it, and the item gets its up while the finger is still down.
    MoveTo(start + Vector2{0, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:down", "Item:up"})) << "the drag takes the press away";
    MoveTo(start + Vector2{0, 80});
    Release();
    EXPECT_EQ(itemClicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    // The drag counts from where it began (20 px up), so the content rose by 60.
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 60.0f / 600.0f, 1e-4f);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    // Position 1 is the top, with the content at y 0, and position 0 is the bottom, at y 600; 600
    // is thus the whole scroll range used in the division above.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);

    // Clamped: dragging down past the top stops with the content's top at the view's top.
    scroll->SetVerticalNormalizedPosition(1);
    // The item is 200 wide and centred, so its right edge is at 100 and a press at 150 misses it.
    Vector2 empty = ScreenCentre(view) + Vector2{150, 0};
    Press(empty);
    MoveTo(empty - Vector2{0, 20});
    // The drag counts from 20 px down, so without the clamp the content would end at y -280.
    MoveTo(empty - Vector2{0, 300});
    Release();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);

    Tap(ScreenCentre(item->GetImage()->GetRectTransform()));
    EXPECT_EQ(itemClicks, 1) << "a plain tap in a scroll view still clicks";
}

TEST_F(PointerEventsTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    // The fixture's counting listener was added first, so clicksA reaches 1 before this one
    // throws.
    a->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    Tap(AtA());
    EXPECT_EQ(clicksA, 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Exception in OnPointerClick of 'A' (Button): boom"));
    Tap(AtB());
    EXPECT_EQ(clicksB, 1);
}

} // namespace
