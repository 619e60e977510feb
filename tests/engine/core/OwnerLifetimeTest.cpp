// One rule for everything that runs later on behalf of an object: once the object is gone it does
// nothing, however it is reached (a delegate called directly, a member task, a delayed call).
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int hits = 0;
    int Hit(int n) { return hits += n; }
};

// Schedules work on itself from its own hook, without naming itself as the link.
struct SelfScheduler : Behaviour {
    bool fired = false;
    bool unlinkedFired = false;
    bool* outside = nullptr;
    void Start() override {
        Tweens::DelayedCall(0.1f, [this] { fired = true; });
        Tweens::DelayedCall(0.1f, [flag = outside] { *flag = true; }).SetLink(nullptr);
    }
};

} // namespace

class OwnerLifetimeTest : public testsupport::EngineTest {};

TEST_F(OwnerLifetimeTest, ADelegateWhoseObjectIsGoneDoesNothingWhenCalledDirectly) {
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    auto bound = Delegate<int(int)>::Bind<&Counter::Hit>(counter);
    auto lambda = Delegate<int(int)>::Bound(counter, [counter](int n) { return counter->Hit(n); });
    EXPECT_EQ(bound(2), 2);
    EXPECT_TRUE(bound);
    Object::Destroy(counter->GetGameObject());
    Frames(1);
    EXPECT_FALSE(bound);
    EXPECT_FALSE(lambda);
    EXPECT_EQ(bound(5), 0);
    EXPECT_EQ(lambda(5), 0);
}

TEST_F(OwnerLifetimeTest, ADelayedCallMadeByAComponentDiesWithItUnlessUnlinked) {
    bool outside = false;
    auto* go = GameObject::Create("Scheduler");
    go->AddComponent<SelfScheduler>()->outside = &outside;
    Frames(1); // Start schedules both
    Object::Destroy(go);
    Frames(30);
    EXPECT_TRUE(outside) << "SetLink(nullptr) keeps a call alive past its maker";
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0);

    auto* survivor = GameObject::Create("Survivor")->AddComponent<SelfScheduler>();
    survivor->outside = &outside;
    Frames(30);
    EXPECT_TRUE(survivor->fired);
}
