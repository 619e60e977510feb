/*
 * Checks when an object's hooks run as it is created, switched on and off, instantiated from a
 * template and destroyed. Probe components write each hook into a shared journal, and the tests
 * compare that journal with the exact order expected, often before and after running a frame.
 * Activation hooks run inside the call that causes them, while Start and destruction wait for a
 * frame. The last tests leave the journal aside and check transform arithmetic and lookup by name
 * or path.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Shared by every Probe and kept for the whole process, so SetUp has to empty it before each test.
std::vector<std::string> journal;

struct Probe : Behaviour {
    std::string tag = "p";
    bool switchOffInAwake = false;
    void Awake() override {
        journal.push_back(tag + ".Awake");
        // The line is recorded before the switch-off, so the journal shows that Awake ran even
        // though no OnEnable follows.
        if (switchOffInAwake) GetGameObject()->SetActive(false);
    }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

Probe* AddProbe(GameObject* go, const std::string& tag) {
    // Fields are set after creation hooks would have run, so build under a scope as a template does.
    ConstructionScope scope;
    // The scope ends when the function returns, and on an active object Awake and OnEnable run
    // then, already with the right tag. Callers can therefore check the journal straight after
    // this call. On an inactive object nothing is recorded yet.
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
};

struct Finder : Behaviour {
    bool sawSibling = false;
    // The lookup happens during Awake itself, so it succeeds only if the other object already
    // exists at that moment.
    void Awake() override { sawSibling = GameObject::Find("Sibling") != nullptr; }
};
} // namespace

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideTheCallAndStartBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("A");
    AddProbe(go, "a");
    // No frame has run yet, so Start must still be missing.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* p = AddProbe(go, "a");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // Switching on again brings a second OnEnable but no second Awake. Start is absent because no
    // frame has run since the first activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
    p->SetEnabled(false);
    // Disabling the component alone runs the same hook as switching off its object.
    EXPECT_EQ(journal.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, AwakeThatSwitchesItsObjectOffStillAwakesTheOtherComponents) {
    Resources::RegisterTemplate("Pair", [](GameObject& root) {
        root.AddComponent<Probe>()->tag = "first";
        auto* second = root.AddComponent<Probe>();
        second->tag = "second";
        // Set on the first component only after both exist. This works because a template's hooks
        // wait until the builder has finished.
        root.GetComponents<Probe>()[0]->switchOffInAwake = true;
    });
    auto t = Resources::Load<Template>("Pair");
    GameObject* clone = t->Instantiate();
    EXPECT_EQ(clone->Name(), "Pair(Clone)");
    EXPECT_FALSE(clone->ActiveSelf());
    // The object is already off when the second component gets its Awake, and that Awake still
    // runs. Neither component gets OnEnable, as the object is inactive by then.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "second.Awake"}));
}

TEST_F(LifecycleTest, TemplateMakesTheWholeTreeBeforeAnyAwake) {
    Resources::RegisterTemplate("Tree", [](GameObject& root) {
        root.AddComponent<Finder>();
        // Made after the Finder was added, so an Awake run directly inside AddComponent would not
        // find it.
        GameObject::Create("Sibling", root.GetTransform());
    });
    GameObject* clone = Resources::Load<Template>("Tree")->Instantiate();
    EXPECT_TRUE(clone->GetComponent<Finder>()->sawSibling);
}

TEST_F(LifecycleTest, InactiveTemplateRootRunsNoHooksUntilSwitchedOn) {
    Resources::RegisterTemplate("Hidden", [](GameObject& root) {
        root.AddComponent<Probe>()->tag = "h";
        // Comes after AddComponent, yet no hook has run by then, so the clone starts out silent.
        root.SetActive(false);
    });
    GameObject* clone = Resources::Load<Template>("Hidden")->Instantiate();
    EXPECT_TRUE(journal.empty());
    clone->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndTakesTheChildren) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent->GetTransform());
    AddProbe(parent, "p");
    AddProbe(child, "c");
    // A Ref can be asked whether its object still lives; the raw pointers must not be used once
    // the frame has destroyed the objects.
    Ref<GameObject> parentRef(parent), childRef(child);
    journal.clear();
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef.alive());
    EXPECT_TRUE(childRef.alive());
    // Until the frame runs, the tree is still whole, with the child attached.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
    Frames(1);
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_TRUE(parentRef == nullptr);
    // Looks only at the last four lines, since the frame may record other hooks before the
    // teardown. The whole tree is disabled first, parent before child, and only then does
    // OnDestroy run in the same order.
    std::vector<std::string> teardown(journal.end() - 4, journal.end());
    EXPECT_EQ(teardown, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    // Using a Ref to a destroyed object throws instead of reaching freed memory.
    EXPECT_THROW(parentRef->Name(), NullReferenceException);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("A");
    Ref<Probe> p(AddProbe(go, "a"));
    Object::Destroy(p.get());
    Frames(1);
    EXPECT_FALSE(p.alive());
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), go);
}

TEST_F(LifecycleTest, DestroyHooksRunOnlyWhereCreationRan) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    AddProbe(go, "a");
    Object::Destroy(go);
    Frames(1);
    // The probe never had its Awake, so it is owed neither OnDisable nor OnDestroy.
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // Created before the good object, so its exception comes first in the update pass and would
    // cost the other its Update if it ended the pass.
    auto* bad = GameObject::Create("Bad");
    bad->AddComponent<Thrower>();
    AddProbe(GameObject::Create("Good"), "g");
    Frames(2);
    // Two frames give two errors: a component that throws is called again in the next frame.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Exception in Update of 'Bad' (Thrower): boom"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "g.Update"), 2);
}

TEST_F(LifecycleTest, SetParentKeepsWorldOrLocal) {
    auto* a = GameObject::Create("A");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({14, 2, 0});
    b->GetTransform()->SetParent(a->GetTransform(), true);
    // Keeping the world position means solving for the local one: (14 - 10) / 2 = 2. The local
    // scale becomes 1 / 2 = 0.5 to cancel the parent's scale.
    EXPECT_FLOAT_EQ(b->GetTransform()->Position().x, 14);
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalScale().x, 0.5f);
    auto* c = GameObject::Create("C");
    c->GetTransform()->SetLocalPosition({1, 1, 0});
    c->GetTransform()->SetParent(a->GetTransform(), false);
    // With false the local values stay, so the world position changes instead: 10 + 1 * 2 = 12.
    EXPECT_FLOAT_EQ(c->GetTransform()->Position().x, 12);
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 1);
    // Moving c to the front pushes b back to index 1.
    c->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(a->GetTransform()->GetChild(0), c->GetTransform());
}

TEST_F(LifecycleTest, ZeroScaleDoesNotBreakWorldToLocal) {
    auto* a = GameObject::Create("A");
    a->GetTransform()->SetLocalScale({0.5f, 0.5f, 0});
    auto* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({1, 1, 3});
    b->GetTransform()->SetParent(a->GetTransform(), true);
    Vector3 local = b->GetTransform()->LocalPosition();
    // On x the usual division applies, 1 / 0.5 = 2. The z scale is zero, so the result there is 0
    // rather than an infinity that would spread through later arithmetic.
    EXPECT_FLOAT_EQ(local.x, 2);
    EXPECT_FLOAT_EQ(local.z, 0);
}

TEST_F(LifecycleTest, EulerAnglesReadBackInZeroTo360) {
    auto* a = GameObject::Create("A");
    a->GetTransform()->SetLocalEulerAngles({0, 0, -90});
    // -90 + 360 = 270; the tolerance leaves room for rounding in the conversion.
    EXPECT_NEAR(a->GetTransform()->LocalEulerAngles().z, 270, 1e-3);
}

TEST_F(LifecycleTest, FindByNameAndPath) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root->GetTransform());
    auto* leaf = GameObject::Create("Leaf", mid->GetTransform());
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    // Root was created without a parent, so a path may also begin with a name above the topmost
    // object.
    EXPECT_EQ(GameObject::Find("Untitled/Root/Mid"), mid);
    mid->SetActive(false);
    // Leaf was never switched off itself; an inactive ancestor is enough to hide it from Find.
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    // The search begins with the object itself, so its own transform comes back before any
    // child's.
    EXPECT_EQ(root->GetComponentInChildren<Transform>(true), root->GetTransform());
}
