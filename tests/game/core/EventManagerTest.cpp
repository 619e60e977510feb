/*
 * Tests the event bus: who gets called, in which order, and what happens on duplicates, clashing
 * payload types, changes during a raise, exceptions and destroyed listeners. Listener components
 * write each call into a shared journal, and most tests register, raise and compare that journal.
 * The first registration fixes an event's payload type until the engine is reset. A raise calls
 * the handlers registered when it began, in the order of their registration.
 */
#include "game/core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

using engine::Ref;
using engine::Transform;

namespace {

// Every call lands in one shared journal, so that tests can check order across listeners.
std::vector<std::string> journal;

// Each handler writes its tag, its kind and the payload, such as "A:int 20", so one text shows who
// was called and with what.
struct Listener : engine::Behaviour {
    std::string tag = "L";
    void OnPlain() { journal.push_back(tag + ":plain"); }
    void OnOther() { journal.push_back(tag + ":other"); }
    void OnBool(bool v) { journal.push_back(tag + ":bool " + (v ? "true" : "false")); }
    void OnInt(int v) { journal.push_back(tag + ":int " + std::to_string(v)); }
    void OnItem(const ItemData& item) { journal.push_back(tag + ":item " + item.Id); }
    void OnTransform(const Ref<Transform>& t) {
        journal.push_back(tag + ":transform " + t->GetGameObject()->Name());
    }

    // Builds a new callback on each call. The bus must compare callbacks by method and object,
    // since tests unregister with a different copy from the one they registered.
    EventManager::Action Plain() { return EventManager::Action::Bind<&Listener::OnPlain>(this); }
    EventManager::Action Other() { return EventManager::Action::Bind<&Listener::OnOther>(this); }
    EventManager::Callback<bool> Bool() {
        return EventManager::Callback<bool>::Bind<&Listener::OnBool>(this);
    }
    EventManager::Callback<int> Int() { return EventManager::Callback<int>::Bind<&Listener::OnInt>(this); }
    EventManager::Callback<ItemData> Item() {
        return EventManager::Callback<ItemData>::Bind<&Listener::OnItem>(this);
    }
};

// One fixed slot of memory, so that a listener made after another one died sits at the same
// address, as the allocator often arranges in a real run.
struct SameSlotListener : Listener {
    // Returns the same memory every time, so only one such listener may be alive at once; a second
    // would be built on top of the first.
    static void* operator new(size_t size) {
        if (size > sizeof(slot)) throw std::bad_alloc();
        return slot;
    }
    // The memory is static, so there is nothing to give back. The destructor still runs before
    // this.
    static void operator delete(void*) {}
    // The alignment lets raw bytes hold a component with a string and pointers inside.
    alignas(std::max_align_t) static inline unsigned char slot[1024];
};

} // namespace

class EventManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is global and outlives a test, so entries of an earlier one have to go.
        journal.clear();
    }
    // The game object gets the tag as its name too. The returned pointer does not own the
    // component and is valid only until that object is destroyed.
    Listener* MakeListener(const std::string& tag) {
        auto* l = engine::GameObject::Create(tag)->AddComponent<Listener>();
        l->tag = tag;
        return l;
    }
};

TEST_F(EventManagerTest, SameCallbackTwiceIsCalledOnceAndOneRemovalRemovesIt) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(GameEvents::ShowFace, a->Plain());
    // The repeated registration is ignored, not counted, so one removal is enough below. The same
    // holds for callbacks with a payload.
    EventManager::RegisterEvent(GameEvents::ShowFace, a->Plain());
    EventManager::RegisterEvent<bool>(GameEvents::CheckDoneDressUp, a->Bool());
    EventManager::RegisterEvent<bool>(GameEvents::CheckDoneDressUp, a->Bool());
    EventManager::TriggerEvent(GameEvents::ShowFace);
    EventManager::TriggerEvent<bool>(GameEvents::CheckDoneDressUp, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain", "A:bool true"}));

    journal.clear();
    EventManager::UnRegisterEvent(GameEvents::ShowFace, a->Plain());
    EventManager::UnRegisterEvent<bool>(GameEvents::CheckDoneDressUp, a->Bool());
    EventManager::TriggerEvent(GameEvents::ShowFace);
    EventManager::TriggerEvent<bool>(GameEvents::CheckDoneDressUp, true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, EachPayloadReachesItsHandlersInRegistrationOrder) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    auto* button = engine::GameObject::Create("ItemButton");
    // B registers before A although A was created first, so the journal shows that registration
    // decides the order.
    EventManager::RegisterEvent<int>(GameEvents::CalculatorScoreStory, b->Int());
    EventManager::RegisterEvent<int>(GameEvents::CalculatorScoreStory, a->Int());
    EventManager::RegisterEvent<ItemData>(GameEvents::OnChangeItem, a->Item());
    EventManager::RegisterEvent<Ref<Transform>>(
        GameEvents::ShowItemSelectOutLine,
        EventManager::Callback<Ref<Transform>>::Bind<&Listener::OnTransform>(a));

    EventManager::TriggerEvent<int>(GameEvents::CalculatorScoreStory, 20);
    EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, ItemData{"hair-500"});
    EventManager::TriggerEvent<Ref<Transform>>(GameEvents::ShowItemSelectOutLine, button->GetTransform());
    EXPECT_EQ(journal, (std::vector<std::string>{"B:int 20", "A:int 20", "A:item hair-500",
                                                 "A:transform ItemButton"}));
}

TEST_F(EventManagerTest, ARegistrationWithAnotherPayloadTypeThrowsAndChangesNothing) {
    struct Case {
        const char* name;
        GameEvents event;
        std::function<void(Listener*)> first;
        std::function<void(Listener*)> clashing;
        std::function<void()> raise;
        const char* stillCalled;
    };
    // Each case pairs a valid first registration with a clashing one, then raises the event with
    // the first type to prove that the first handler survived.
    const std::array cases{
        Case{"bool after parameterless", GameEvents::ShowFace,
             [](Listener* l) { EventManager::RegisterEvent(GameEvents::ShowFace, l->Plain()); },
             [](Listener* l) { EventManager::RegisterEvent<bool>(GameEvents::ShowFace, l->Bool()); },
             [] { EventManager::TriggerEvent(GameEvents::ShowFace); }, "A:plain"},
        Case{"int after bool", GameEvents::OnReward,
             [](Listener* l) { EventManager::RegisterEvent<bool>(GameEvents::OnReward, l->Bool()); },
             [](Listener* l) { EventManager::RegisterEvent<int>(GameEvents::OnReward, l->Int()); },
             [] { EventManager::TriggerEvent<bool>(GameEvents::OnReward, true); }, "A:bool true"},
        Case{"parameterless after an item", GameEvents::OnChangeItem,
             [](Listener* l) { EventManager::RegisterEvent<ItemData>(GameEvents::OnChangeItem, l->Item()); },
             [](Listener* l) { EventManager::RegisterEvent(GameEvents::OnChangeItem, l->Plain()); },
             [] { EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, ItemData{"x"}); },
             "A:item x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a reset, payload types and handlers from the previous case would stay on the
        // bus. The listener is made again after it for the same reason.
        engine::Engine::Reset();
        journal.clear();
        Listener* a = MakeListener("A");
        c.first(a);
        try {
            c.clashing(a);
            // Reached only when the clashing call returns normally, which would otherwise let the
            // case pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const engine::InvalidCastException& e) {
            EXPECT_EQ(std::string(e.what()), "Event " + GameEventName(c.event) +
                                                 " is already registered with a different parameter type.");
        }
        c.raise();
        EXPECT_EQ(journal, std::vector<std::string>{c.stillCalled});
    }
}

TEST_F(EventManagerTest, AnEventKeepsItsPayloadTypeAfterItsLastCallbackIsRemoved) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(GameEvents::ShowFace, a->Plain());
    EventManager::UnRegisterEvent(GameEvents::ShowFace, a->Plain());
    // No handler is left, yet the event is still known as parameterless, so a bool handler is
    // refused.
    EXPECT_THROW(EventManager::RegisterEvent<bool>(GameEvents::ShowFace, a->Bool()),
                 engine::InvalidCastException);
}

TEST_F(EventManagerTest, RaisingOrRemovingWhatIsNotThereDoesNothing) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent<bool>(GameEvents::ShowBackGrCategory, a->Bool());
    EventManager::TriggerEvent(GameEvents::StartStoryMode);
    // Raising or removing with another payload type is ignored silently, unlike registering, which
    // throws. The last raise, with a bool, shows that the real handler was neither called nor
    // removed by these attempts.
    EventManager::TriggerEvent<int>(GameEvents::ShowBackGrCategory, 1);
    EventManager::TriggerEvent(GameEvents::ShowBackGrCategory);
    EventManager::UnRegisterEvent(GameEvents::StartStoryMode, a->Plain());
    EventManager::UnRegisterEvent<int>(GameEvents::ShowBackGrCategory, a->Int());
    EXPECT_TRUE(journal.empty());
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, false);
    EXPECT_EQ(journal, std::vector<std::string>{"A:bool false"});
}

TEST_F(EventManagerTest, AParameterlessCallbackIsHeldForOneEventAtATime) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(GameEvents::NextStep, a->Plain());
    // The callback already belongs to NextStep, so this second registration is dropped without an
    // error. A listener that needs both events must use two different methods.
    EventManager::RegisterEvent(GameEvents::OnNextBtn, a->Plain());
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EXPECT_TRUE(journal.empty());
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(journal, std::vector<std::string>{"A:plain"});
}

namespace {
// A scene script: each step hears one NextStep, removes itself and registers the following step.
struct Script : engine::Behaviour {
    std::vector<std::string> steps;
    void FirstStep() {
        steps.push_back("first");
        // Removes itself first, so that at most one step waits for NextStep at a time.
        EventManager::UnRegisterEvent(GameEvents::NextStep,
                                      EventManager::Action::Bind<&Script::FirstStep>(this));
        EventManager::RegisterEvent(GameEvents::NextStep,
                                    EventManager::Action::Bind<&Script::SecondStep>(this));
    }
    void SecondStep() {
        steps.push_back("second");
        EventManager::UnRegisterEvent(GameEvents::NextStep,
                                      EventManager::Action::Bind<&Script::SecondStep>(this));
    }
};
} // namespace

TEST_F(EventManagerTest, ANextStepHandlerThatReplacesItselfWaitsForTheNextRaise) {
    auto* script = engine::GameObject::Create("Script")->AddComponent<Script>();
    EventManager::RegisterEvent(GameEvents::NextStep, EventManager::Action::Bind<&Script::FirstStep>(script));
    // SecondStep is registered while this raise is running and must not be called by it, or a
    // single event would run both steps.
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(script->steps, std::vector<std::string>{"first"});
    EventManager::TriggerEvent(GameEvents::NextStep);
    // The second step has removed itself by now, so this third raise finds no handler and adds
    // nothing.
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(script->steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventManagerTest, ANestedRaiseRunsToItsEndBeforeTheOuterRaiseGoesOn) {
    Listener* inner = MakeListener("Inner");
    Listener* last = MakeListener("Last");
    EventManager::RegisterEvent(
        GameEvents::DressUp, +[] {
            journal.push_back("outer first");
            EventManager::TriggerEvent(GameEvents::ShowDresUpPanel);
        });
    EventManager::RegisterEvent(GameEvents::DressUp, last->Plain());
    EventManager::RegisterEvent(GameEvents::ShowDresUpPanel, inner->Plain());
    EventManager::RegisterEvent(GameEvents::ShowDresUpPanel, inner->Other());
    EventManager::TriggerEvent(GameEvents::DressUp);
    // Both inner handlers run before Last, so a handler can rely on the events it raises being
    // finished when the raise returns.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer first", "Inner:plain", "Inner:other", "Last:plain"}));
}

TEST_F(EventManagerTest, ACallbackRemovedDuringARaiseIsStillCalledByIt) {
    Listener* b = MakeListener("B");
    // The remover is registered first, so it takes B out before B's turn. B still gets the 3,
    // because the running raise keeps the handlers it started with, and misses the 4.
    EventManager::RegisterEvent<int>(GameEvents::TrackingEndChapter, [b](const int&) {
        journal.push_back("remover");
        EventManager::UnRegisterEvent<int>(GameEvents::TrackingEndChapter, b->Int());
    });
    EventManager::RegisterEvent<int>(GameEvents::TrackingEndChapter, b->Int());
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, 3);
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "B:int 3", "remover"}));
}

TEST_F(EventManagerTest, AFailingCallbackEndsTheRaiseAndReachesTheRaiser) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(
        GameEvents::Story, +[] { throw std::runtime_error("boom"); });
    EventManager::RegisterEvent(GameEvents::Story, a->Plain());
    // The exception passes through TriggerEvent to the caller, and handlers after the failing one
    // are not called.
    EXPECT_THROW(EventManager::TriggerEvent(GameEvents::Story), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, AClashingParameterlessRegistrationDoesNotPoisonTheCallback) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, a->Bool());
    // The refused callback must not be recorded as belonging to OnReward. A parameterless callback
    // is held for one event at a time, so a leftover record would make the next registration do
    // nothing.
    EXPECT_THROW(EventManager::RegisterEvent(GameEvents::OnReward, a->Plain()), engine::InvalidCastException);
    EventManager::RegisterEvent(GameEvents::OffReward, a->Plain());
    EventManager::TriggerEvent(GameEvents::OffReward);
    EXPECT_EQ(journal, std::vector<std::string>{"A:plain"});
}

TEST_F(EventManagerTest, RemovingFromTheWrongEventKeepsTheCallbackRemovable) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(GameEvents::NextStep, a->Plain());
    EventManager::RegisterEvent(GameEvents::OnNextBtn, a->Other());
    // The callback belongs to NextStep, so removing it from OnNextBtn changes nothing. It must not
    // lose its record either, or the correct removal further down would fail.
    EventManager::UnRegisterEvent(GameEvents::OnNextBtn, a->Plain());
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(journal, std::vector<std::string>{"A:plain"});

    journal.clear();
    EventManager::UnRegisterEvent(GameEvents::NextStep, a->Plain());
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, CallbacksOfADestroyedComponentAreSkipped) {
    Listener* gone = MakeListener("Gone");
    Listener* kept = MakeListener("Kept");
    EventManager::RegisterEvent(GameEvents::ShowLobby, gone->Plain());
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, gone->Bool());
    EventManager::RegisterEvent(GameEvents::ShowLobby, kept->Plain());
    engine::Object::Destroy(gone->GetGameObject());
    // Destroy takes effect with the next frame. The listener never unregistered, so the bus itself
    // has to notice that it is gone, for handlers with and without a payload.
    Frames(1);
    EventManager::TriggerEvent(GameEvents::ShowLobby);
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
    EXPECT_EQ(journal, std::vector<std::string>{"Kept:plain"});
}

TEST_F(EventManagerTest, ANewComponentWhereADeadOneWasCanRegisterTheSameHandler) {
    auto* first = engine::GameObject::Create("First")->AddComponent<SameSlotListener>();
    EventManager::RegisterEvent(GameEvents::ShowLobby, first->Plain());
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, first->Bool());
    engine::Object::Destroy(first->GetGameObject());
    Frames(1);

    auto* second = engine::GameObject::Create("Second")->AddComponent<SameSlotListener>();
    // The test proves something only if both listeners share one address, so it stops here if they
    // do not.
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    second->tag = "Second";
    // By address and method this equals the dead listener's callback. It must not be taken for a
    // duplicate and dropped, and the dead entry must not be called as well, so each handler
    // appears once.
    EventManager::RegisterEvent(GameEvents::ShowLobby, second->Plain());
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, second->Bool());
    EventManager::TriggerEvent(GameEvents::ShowLobby);
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Second:plain", "Second:bool true"}));
}

TEST_F(EventManagerTest, ResetEmptiesTheBus) {
    Listener* a = MakeListener("A");
    EventManager::RegisterEvent(GameEvents::ShowFace, a->Plain());
    engine::Engine::Reset();
    a = MakeListener("A");
    // A bool handler is accepted on an event that was parameterless before, so the reset forgets
    // payload types along with handlers.
    EventManager::RegisterEvent<bool>(GameEvents::ShowFace, a->Bool());
    EventManager::TriggerEvent<bool>(GameEvents::ShowFace, true);
    EXPECT_EQ(journal, std::vector<std::string>{"A:bool true"});
}

// Pins the numbers around the gap, since inserting or removing a member would shift the ones after
// it.
TEST(GameEventsTest, NamesFollowTheTableAndFiftyOneIsNoMember) {
    EXPECT_EQ(static_cast<int>(GameEvents::OffLobbyBtn), 50);
    EXPECT_EQ(static_cast<int>(GameEvents::ShowDressUpBtn), 52);
    EXPECT_EQ(static_cast<int>(GameEvents::TrackingCharacterSelect), 61);
    EXPECT_EQ(GameEventName(GameEvents::ShowDresUpPanel), "ShowDresUpPanel");
    // A value without a member is named by its digits, and that text does not convert back into an
    // event.
    EXPECT_EQ(GameEventName(static_cast<GameEvents>(51)), "51");
    int members = 0;
    for (int v = 0; v <= 61; ++v) {
        auto e = static_cast<GameEvents>(v);
        auto back = GameEventFromName(GameEventName(e));
        if (v == 51) {
            EXPECT_FALSE(back.has_value());
            continue;
        }
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_EQ(*back, e);
        ++members;
    }
    // The values 0 to 61 are 62 numbers, and leaving out 51 gives 61 members.
    EXPECT_EQ(members, 61);
    EXPECT_FALSE(GameEventFromName("NoSuchEvent").has_value());
}
