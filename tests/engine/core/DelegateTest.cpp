#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Listener : Behaviour {
    int hits = 0;
    void OnHit(int n) { hits += n; }
    void OnOther(int) {}
};
void FreeHit(int) {}
} // namespace

class DelegateTest : public testsupport::EngineTest {};

TEST_F(DelegateTest, IdentityIsTheObjectAndMemberPair) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    using D = Delegate<void(int)>;
    EXPECT_TRUE(D::Bind<&Listener::OnHit>(a) == D::Bind<&Listener::OnHit>(a));
    EXPECT_FALSE(D::Bind<&Listener::OnHit>(a) == D::Bind<&Listener::OnHit>(b));
    EXPECT_FALSE(D::Bind<&Listener::OnHit>(a) == D::Bind<&Listener::OnOther>(a));
    EXPECT_TRUE(D(&FreeHit) == D(&FreeHit));
    int captured = 0;
    auto lambda = [&captured](int n) { captured += n; };
    D l1(lambda), l2(lambda);
    EXPECT_FALSE(l1 == l2);
    D copy = l1;
    EXPECT_TRUE(copy == l1);
}

TEST_F(DelegateTest, MulticastAddsTwiceRemovesOneAndSkipsTheDead) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    Event<int> ev;
    ev.Add(Delegate<void(int)>::Bind<&Listener::OnHit>(a));
    ev.Add(Delegate<void(int)>::Bind<&Listener::OnHit>(a));
    ev.Invoke(1);
    EXPECT_EQ(a->hits, 2);
    EXPECT_TRUE(ev.Remove(Delegate<void(int)>::Bind<&Listener::OnHit>(a)));
    ev.Invoke(1);
    EXPECT_EQ(a->hits, 3);

    int late = 0;
    Event<> growing;
    growing.Add([&] { growing.Add([&] { ++late; }); });
    growing.Invoke();
    EXPECT_EQ(late, 0); // added during the raise: waits for the next one
    growing.Invoke();
    EXPECT_EQ(late, 1);

    Object::Destroy(a->GetGameObject());
    Frames(1);
    ev.Invoke(1); // bound to a destroyed component: skipped, no crash
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(DelegateTest, ACapturelessLambdaConvertsAndComparesAsAFunction) {
    Event<int> ev;
    auto plain = [](int) {};
    ev.Add(plain);
    EXPECT_TRUE(ev.Contains(plain));
    EXPECT_TRUE(ev.Remove(plain));
}
