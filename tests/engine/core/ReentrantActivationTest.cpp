// Hooks that change the tree being switched on, off or destroyed: every object ends with the hooks
// its final state is owed, as after a plain sequence of calls.
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> journal;

struct Hooked : Behaviour {
    std::string tag;
    std::function<void()> onEnable, onDisable, onDestroy;
    int updates = 0;
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override {
        journal.push_back(tag + ".OnEnable");
        if (onEnable) onEnable();
    }
    void Update() override { ++updates; }
    void OnDisable() override {
        journal.push_back(tag + ".OnDisable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        journal.push_back(tag + ".OnDestroy");
        if (onDestroy) onDestroy();
    }
};

class ReentrantActivationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
    static Hooked* Add(GameObject* go, const std::string& tag) {
        auto* h = go->AddComponent<Hooked>();
        h->tag = tag;
        return h;
    }
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    }
};

// Used to leave the second behaviour reading enabled on an active object but out of the update list.
TEST_F(ReentrantActivationTest, AnOnDisableThatSwitchesItsObjectBackOnLeavesEveryBehaviourUpdating) {
    GameObject* x = Make("X");
    Hooked* first = Add(x, "first");
    Hooked* second = Add(x, "second");
    Frames(1);
    first->onDisable = [x] { x->SetActive(true); };
    journal.clear();

    x->SetActive(false);
    first->onDisable = nullptr;
    EXPECT_TRUE(x->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"first.OnDisable", "first.OnEnable"}));
    int before[] = {first->updates, second->updates};
    Frames(2);
    EXPECT_EQ(first->updates, before[0] + 2);
    EXPECT_EQ(second->updates, before[1] + 2);

    x->SetActive(false);
    EXPECT_FALSE(first->IsActiveAndEnabled());
    Frames(1);
    EXPECT_EQ(second->updates, before[1] + 2);
}

// Used to leave the moved sibling active in the hierarchy with no Awake and no OnEnable, and the
// sibling after it skipped by the walk.
TEST_F(ReentrantActivationTest, AnOnEnableThatMovesASiblingAwayDuringTheParentsSwitchOnMissesNoOne) {
    GameObject* elsewhere = Make("Elsewhere");
    GameObject* asleep = Make("Asleep");
    asleep->SetActive(false);
    GameObject* parent = Make("Parent");
    parent->SetActive(false);
    Hooked* mover = Add(Make("Mover", parent), "mover");
    GameObject* movedOut = Make("MovedOut", parent);
    GameObject* movedToSleep = Make("MovedToSleep", parent);
    Hooked* out = Add(movedOut, "out");
    Hooked* sleeper = Add(movedToSleep, "sleeper");
    Hooked* last = Add(Make("Last", parent), "last");
    mover->onEnable = [=] {
        movedOut->GetTransform()->SetParent(elsewhere->GetTransform());
        movedToSleep->GetTransform()->SetParent(asleep->GetTransform());
    };

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"mover.Awake", "mover.OnEnable", "out.Awake", "out.OnEnable",
                                                 "last.Awake", "last.OnEnable"}));
    EXPECT_TRUE(out->IsActiveAndEnabled());
    EXPECT_FALSE(movedToSleep->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(out->updates, 2);
    EXPECT_EQ(last->updates, 2);
    EXPECT_EQ(sleeper->updates, 0);

    asleep->SetActive(true);
    EXPECT_EQ(journal.back(), "sleeper.OnEnable");
}

// A pool taking back its item from a parent that is being destroyed: the item used to live on
// after its own OnDestroy had run.
TEST_F(ReentrantActivationTest, AParentsOnDestroyThatMovesAChildOutLetsTheChildLiveWithoutItsOnDestroy) {
    GameObject* pool = Make("Pool");
    GameObject* parent = Make("Parent");
    Hooked* owner = Add(parent, "parent");
    GameObject* item = Make("Item", parent);
    Hooked* itemHooks = Add(item, "item");
    GameObject* taken = Make("Taken", parent);
    Add(taken, "taken");
    Hooked* late = Add(Make("Late", parent), "late");
    owner->onDestroy = [=] { item->GetTransform()->SetParent(pool->GetTransform()); };
    // A child whose OnDestroy has run is freed with the tree, wherever a later hook puts it.
    late->onDestroy = [=] { taken->GetTransform()->SetParent(pool->GetTransform()); };
    Ref<GameObject> keptItem(item), keptTaken(taken);
    Frames(1);
    journal.clear();

    Object::Destroy(parent);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.OnDisable", "item.OnDisable", "taken.OnDisable",
                                                 "late.OnDisable", "parent.OnDestroy", "item.OnEnable",
                                                 "taken.OnDestroy", "late.OnDestroy"}));
    ASSERT_TRUE(keptItem.alive());
    EXPECT_FALSE(keptTaken.alive());
    EXPECT_EQ(item->Parent(), pool);
    EXPECT_TRUE(itemHooks->IsActiveAndEnabled());
    int updates = itemHooks->updates;
    Frames(2);
    EXPECT_EQ(itemHooks->updates, updates + 2);
    EXPECT_EQ(pool->Children().size(), 1u);
}

} // namespace
