/*
 * Exercises helpers that attach and detach pointer callbacks on an EventTrigger, change the alpha
 * of graphics, and let taps pass through transparent pixels. The fixture holds one trigger and a
 * calls list: callbacks append a word to it, Fire invokes the trigger's handlers directly, and the
 * tests compare the words in order. The world sprite and AlphaHit tests go through simulated input
 * or hit testing instead. Clearing calls between two firings keeps their results apart.
 */
#include "engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "studio/common/AlphaHit.h"
#include "studio/common/Master.h"

#include <gtest/gtest.h>

using namespace engine;
using Kelu::Common::Master;

namespace {

class MasterTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        trigger = GameObject::Create("Trigger")->AddComponent<EventTrigger>();
    }

    // Runs the trigger's entries of a type as a pointer event would.
    void Fire(EventTriggerType type) {
        // Down, up and drag are handled; another type falls through and fires nothing, so a test
        // for it would need a branch here.
        PointerEventData data;
        if (type == EventTriggerType::PointerDown)
            trigger->OnPointerDown(data);
        else if (type == EventTriggerType::PointerUp)
            trigger->OnPointerUp(data);
        else if (type == EventTriggerType::Drag)
            trigger->OnDrag(data);
    }

    int CountOf(EventTriggerType type) const {
        int n = 0;
        for (const auto& e : trigger->Triggers())
            n += e.eventID == type;
        return n;
    }

    EventTrigger* trigger = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MasterTest, AddingReusesTheFirstEntryOfTheTypeOrAppendsOne) {
    EventTrigger::Callback onDrag = [this](PointerEventData&) { calls.push_back("drag"); };
    Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, onDrag);
    EventTrigger::Callback first = [this](PointerEventData&) { calls.push_back("first"); };
    EventTrigger::Callback second = [this](PointerEventData&) { calls.push_back("second"); };
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, first);
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, second);
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, first);

    ASSERT_EQ(trigger->Triggers().size(), 2u);
    EXPECT_EQ(trigger->Triggers()[0].eventID, EventTriggerType::Drag);
    EXPECT_EQ(trigger->Triggers()[1].eventID, EventTriggerType::PointerDown) << "a new entry goes at the end";
    Fire(EventTriggerType::PointerDown);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}))
        << "in the order added, twice if added twice";

    calls.clear();
    // The list was first, second, first. Taking out the first match leaves second, first, so a
    // callback added twice needs two removals to be gone.
    Master::RemoveEventTriggerListener(trigger, EventTriggerType::PointerDown, first);
    Fire(EventTriggerType::PointerDown);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"})) << "one removal takes the first copy";
}

TEST_F(MasterTest, RemovingLeavesTheEntryAndAMissingTypeIsLeftAlone) {
    EventTrigger::Callback cb = [this](PointerEventData&) { calls.push_back("cb"); };
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, cb);
    Master::RemoveEventTriggerListener(trigger, EventTriggerType::PointerUp, cb);
    ASSERT_EQ(trigger->Triggers().size(), 1u);
    // The entry outlives its last callback, so a removal does not shift positions in Triggers(),
    // and a later add finds an entry to reuse.
    EXPECT_EQ(trigger->Triggers()[0].callback.ListenerCount(), 0);

    Master::RemoveEventTriggerListener(trigger, EventTriggerType::Drag, cb);
    EXPECT_EQ(trigger->Triggers().size(), 1u);
    Fire(EventTriggerType::PointerUp);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MasterTest, RemoveAllTakesEveryEntryOfTheTypeWithEveryonesCallbacks) {
    EventTrigger::Callback mine = [this](PointerEventData&) { calls.push_back("mine"); };
    EventTrigger::Callback theirs = [this](PointerEventData&) { calls.push_back("theirs"); };
    EventTrigger::Callback drag = [this](PointerEventData&) { calls.push_back("drag"); };
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, mine);
    Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, drag);
    // AddEventTriggerListener would reuse the existing PointerDown entry, so a second one has to
    // be pushed by hand. It shows that removal by type goes on past the first match.
    EventTrigger::Entry extra{EventTriggerType::PointerDown, {}};
    extra.callback.AddListener(theirs);
    trigger->Triggers().push_back(extra);

    Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerDown);
    EXPECT_EQ(CountOf(EventTriggerType::PointerDown), 0);
    Fire(EventTriggerType::PointerDown);
    Fire(EventTriggerType::Drag);
    EXPECT_EQ(calls, std::vector<std::string>{"drag"});

    // With no entry of the type left, adding has to make a new one.
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, mine);
    EXPECT_EQ(CountOf(EventTriggerType::PointerDown), 1);
}

TEST_F(MasterTest, ListenersMayRemoveThemselvesAndOthersWhileAnEventRuns) {
    // Declared first and filled afterwards because the lambda has to name itself in the removal.
    // It is captured by reference, so the variable must live for as long as the trigger may still
    // call it.
    EventTrigger::Callback once;
    once = [this, &once](PointerEventData&) {
        calls.push_back("once");
        Master::RemoveEventTriggerListener(trigger, EventTriggerType::PointerUp, once);
    };
    // Empties the type during the event and adds a new entry at once, so the running event meets
    // both a shrinking and a growing list.
    EventTrigger::Callback clearAll = [this](PointerEventData&) {
        calls.push_back("clear");
        Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerUp);
        Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp,
                                        [this](PointerEventData&) { calls.push_back("late"); });
    };
    EventTrigger::Callback after = [this](PointerEventData&) { calls.push_back("after"); };
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, once);
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, clearAll);
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, after);

    // The first firing works from the callbacks present at its start, so after still runs although
    // clearAll has removed it, and late has to wait. The second firing finds the new entry alone.
    Fire(EventTriggerType::PointerUp);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "clear", "after"}))
        << "what was there when it began still runs";
    calls.clear();
    Fire(EventTriggerType::PointerUp);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(MasterTest, AWorldSpriteGetsItsPressDragAndReleaseThroughItsTrigger) {
    MainCamera();
    auto texture = std::make_shared<Texture2D>(200, 200);
    auto* go = GameObject::Create("Prop");
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, {0, 0, 200, 200}, {0.5f, 0.5f}));
    go->AddComponent<PolygonCollider2D>();
    auto* propTrigger = go->AddComponent<EventTrigger>();
    std::vector<Vector2> drags;
    Master::AddEventTriggerListener(propTrigger, EventTriggerType::PointerDown,
                                    [this](PointerEventData&) { calls.push_back("down"); });
    Master::AddEventTriggerListener(propTrigger, EventTriggerType::Drag,
                                    [&](PointerEventData& d) { drags.push_back(d.position); });
    Master::AddEventTriggerListener(propTrigger, EventTriggerType::PointerUp,
                                    [this](PointerEventData&) { calls.push_back("up"); });

    // The touch lands 20 pixels right of and 20 above or below the centre at (540, 960), on the
    // sprite. The move ends 160 pixels to the right, beyond the sprite's edge at 100, and the drag
    // still goes to the object that was pressed. A frame runs after each step so that the steps
    // are handled one by one.
    Input::SimulateTouchDown(0, {560, 980});
    Frames(1);
    Input::SimulateTouchMove(0, {700, 980});
    Frames(1);
    Input::SimulateTouchUp(0);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(drags, std::vector<Vector2>{Vector2(700, 980)});

    calls.clear();
    Tap({540 + 150, 960});
    EXPECT_TRUE(calls.empty()) << "1.5 units from the centre is off the 2-unit sprite";
}

TEST_F(MasterTest, ChangeAlphaKeepsTheColour) {
    auto* go = GameObject::CreateUI("Graphics");
    auto* image = go->AddComponent<Image>();
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto* label = GameObject::CreateUI("Label")->AddComponent<RichTextLabel>();
    const Color colour{0.2f, 0.4f, 0.6f, 1};
    image->SetColor(colour);
    renderer->SetColor(colour);
    label->SetColor(colour);

    Master::ChangeAlpha(image, 0);
    Master::ChangeAlpha(renderer, 0.5f);
    Master::ChangeAlpha(label, 0.25f);
    EXPECT_EQ(image->Color(), colour.WithAlpha(0));
    EXPECT_EQ(renderer->Color(), colour.WithAlpha(0.5f));
    EXPECT_EQ(label->Color(), colour.WithAlpha(0.25f));
}

TEST_F(MasterTest, AMissingTriggerOrGraphicIsANullReference) {
    EventTrigger* none = nullptr;
    EventTrigger::Callback cb = [](PointerEventData&) {};
    EXPECT_THROW(Master::AddEventTriggerListener(none, EventTriggerType::Drag, cb), NullReferenceException);
    EXPECT_THROW(Master::RemoveEventTriggerListener(none, EventTriggerType::Drag, cb),
                 NullReferenceException);
    EXPECT_THROW(Master::RemoveAllEventTriggerListener(none, EventTriggerType::Drag), NullReferenceException);
    EXPECT_THROW(Master::ChangeAlpha(static_cast<Image*>(nullptr), 0), NullReferenceException);

    // The Ref is made while the trigger is alive. Once the frame has completed the destruction it
    // counts as null, whereas the raw pointer must no longer be used.
    Ref<EventTrigger> destroyed(trigger);
    Object::Destroy(trigger->GetGameObject());
    Frames(1);
    EXPECT_THROW(Master::AddEventTriggerListener(destroyed, EventTriggerType::Drag, cb),
                 NullReferenceException);
}

TEST_F(MasterTest, AlphaHitLetsTapsThroughTransparentPixels) {
    Canvas* canvas = OverlayCanvas();
    Image* back = ImageAt("Back", canvas->GetRectTransform(), {0, 0}, {200, 200});
    Image* front = ImageAt("Front", canvas->GetRectTransform(), {0, 0}, {200, 200});
    // Alpha 0.05 on the left half, 0.1 on the right half.
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color(1, 1, 1, 0.05f));
    texture->SetPixel(1, 0, Color(1, 1, 1, 0.1f));
    // Two pixels stretched over a width of 200 put the change of alpha at the centre, so 50 to the
    // left meets 0.05 and 50 to the right meets 0.1.
    front->SetSprite(Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}));
    {
        // Holds back Awake until the block ends: the threshold is still 0 inside it and 0.1 after
        // it.
        engine::ConstructionScope scope;
        front->GetGameObject()->AddComponent<Kelu::Common::AlphaHit>();
        EXPECT_EQ(front->AlphaHitTestMinimumThreshold(), 0) << "set when the component is created";
    }
    EXPECT_FLOAT_EQ(front->AlphaHitTestMinimumThreshold(), 0.1f);
    (void)back;
    EXPECT_EQ(TopAt({540 - 50, 960}), "Back");
    // An alpha equal to the threshold counts as a hit, while 0.05 lets the tap through to the
    // image behind.
    EXPECT_EQ(TopAt({540 + 50, 960}), "Front");

    // Without an Image the component throws in Awake. The engine catches that and logs it with the
    // object's name, so the test reads the log rather than expecting an exception.
    GameObject::Create("NoImage")->AddComponent<Kelu::Common::AlphaHit>();
    EXPECT_TRUE(Debug::Contains(
        LogLevel::Error,
        "Exception in Awake of 'NoImage' (AlphaHit): AlphaHit needs an Image on its object."));
}

} // namespace
