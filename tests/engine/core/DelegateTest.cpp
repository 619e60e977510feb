/*
 * Pins down how delegates compare and what a raise does when its callbacks change the list,
 * destroy objects, throw or raise again. A raise works through the callbacks present when it
 * began: additions wait for the next raise, removals do not cancel calls already owed, and
 * callbacks bound to dead objects are skipped. Removal depends on equality, so the identity rules
 * tested first decide which callbacks the later tests can take out. CallbackList is the one-shot
 * counterpart, whose entries leave the list as they run.
 */
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
struct Listener : Behaviour {
    int hits = 0;
    // Raised with 1, the sum equals the number of calls.
    void OnHit(int n) { hits += n; }
    // Has the same signature as OnHit, so only the member itself can tell the two delegates apart.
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
    // Two delegates made from one capturing lambda differ, but a copy equals its source. To remove
    // such a callback later, keep the delegate that was added.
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
    // A freshly bound delegate matches by object and member, and one Remove takes out one of the
    // two entries, so the next raise lifts hits from 2 to 3.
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
    // The dead entry is skipped but still counted; raising does not prune it.
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(DelegateTest, ACapturelessLambdaConvertsAndComparesAsAFunction) {
    Event<int> ev;
    auto plain = [](int) {};
    // Without captures the lambda converts to a plain function pointer, so separate conversions
    // compare equal and no delegate has to be kept for Remove.
    ev.Add(plain);
    EXPECT_TRUE(ev.Contains(plain));
    EXPECT_TRUE(ev.Remove(plain));
}

namespace {
// An engine object the test frees itself, so that a callback's object can die in the middle of a raise.
struct Probe : Object {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Reads the object's own members, so a call after its deletion would touch freed memory.
    void Hear() { journal->push_back(name); }
};
} // namespace

TEST_F(DelegateTest, ARaiseCallsTheCallbacksThereWhenItBeganWhateverTheyDoToTheList) {
    std::vector<std::string> journal;
    Event<> ev;
    bool nest = true;
    // Kept as named delegates because the first callback must remove these exact entries; wrapping
    // the lambdas again would not match.
    Delegate<void()> b = [&] { journal.push_back("b"); };
    Delegate<void()> c = [&] { journal.push_back("c"); };
    ev.Add([&] {
        journal.push_back("a");
        ev.Remove(b);
        ev.Remove(c);
        // A nested raise begun after the removals no longer owes them a call.
        if (std::exchange(nest, false)) ev.Invoke();
        ev.Add([&] { journal.push_back("added"); });
    });
    ev.Add(b);
    ev.Add(c);
    ev.Invoke();
    // The outer raise logs "a", and its nested raise, finding b and c gone, logs only the second
    // "a". The outer one then still calls b and c, which it owed from its start.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b", "c"}));
    // What remains is the first callback and two "added" entries, one from the nested run and one
    // from the outer run.
    EXPECT_EQ(ev.Count(), 3u);
    EXPECT_FALSE(ev.Contains(b));

    journal.clear();
    ev.Invoke();
    // This raise adds a third "added" entry, which is not called until a later raise.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "added", "added"}));
}

TEST_F(DelegateTest, CallbacksAddedDuringARaiseMayMoveTheListWhileTheirNeighboursRun) {
    // Each callback owns a string it reads after the adds; a list that moved what runs would free it.
    Event<> ev;
    std::vector<std::string> heard;
    for (int i = 0; i < 4; ++i) {
        std::string tag = "callback " + std::to_string(i) + " with a name too long for a small buffer";
        // The tag is captured by value and is read only after 64 additions, enough to make a
        // growing list reallocate.
        ev.Add([&ev, &heard, tag] {
            for (int k = 0; k < 64; ++k)
                ev.Add([] {});
            heard.push_back(tag);
        });
    }
    ev.Invoke();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3], "callback 3 with a name too long for a small buffer");
    // Four originals plus 4 * 64 = 256 empty callbacks make 260; the new ones are not run in this
    // raise.
    EXPECT_EQ(ev.Count(), 4u + 4u * 64u);
}

TEST_F(DelegateTest, ACallbackWhoseObjectDiesMidRaiseIsSkippedAndAFailureLeavesTheListSound) {
    std::vector<std::string> journal;
    auto* doomed = new Probe;
    doomed->journal = &journal;
    doomed->name = "doomed";
    Event<> ev;
    ev.Add([&] {
        journal.push_back("killer");
        delete doomed;
    });
    ev.Add(Delegate<void()>::Bind<&Probe::Hear>(doomed));
    ev.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"killer"});

    Event<> failing;
    int after = 0;
    Delegate<void()> thrower = [&] {
        // Removes itself before throwing, so the next raise can reach the callback behind it. The
        // exception leaves Invoke at once, which is why after is still 0.
        failing.Remove(thrower);
        throw std::runtime_error("boom");
    };
    failing.Add(thrower);
    failing.Add([&] { ++after; });
    EXPECT_THROW(failing.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    failing.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(failing.Count(), 1u);
}

TEST_F(DelegateTest, ABoundCallbackRunsForItsObjectAndTheRaiserIsNamedAgainAfterIt) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    std::vector<const Object*> seen;
    Event<> ev;
    ev.Add(Delegate<void()>::Bound(a, [&] { seen.push_back(RunningFor::Current()); }));
    ev.Add([&] { seen.push_back(RunningFor::Current()); });
    // Names the game object as the one running for as long as this local lives. The bound callback
    // replaces it with a during its own call only; the plain callback sees the raiser.
    RunningFor raiser(a->GetGameObject());
    ev.Invoke();
    EXPECT_EQ(seen, (std::vector<const Object*>{a, a->GetGameObject()}));
    EXPECT_EQ(RunningFor::Current(), a->GetGameObject());
}

TEST_F(DelegateTest, WaitersRunOnceInOrderAndThoseAddedMeanwhileWaitForTheNextCall) {
    CallbackList<> waiters;
    std::vector<int> order;
    waiters.Add([&] {
        order.push_back(1);
        waiters.Add([&] { order.push_back(3); });
    });
    waiters.Add([&] { order.push_back(2); });
    // RunOnce leaves the calling to the function passed in. The entry added by the first waiter
    // stays behind, so one is left afterwards.
    waiters.RunOnce([](const Delegate<void()>& cb) { cb(); });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(waiters.Count(), 1u);
    waiters.RunOnce([](const Delegate<void()>& cb) { cb(); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(waiters.Empty());
}

TEST_F(DelegateTest, ALoneCallbackMayRemoveItselfAndRaiseAgainMidCall) {
    // A lambda's captures stay alive while it runs, though it removed itself.
    Event<> boxed;
    std::string word = "kept";
    std::string heard;
    boxed.Add([&boxed, word, &heard] {
        boxed.Clear();
        // Reads the captured string after Clear has emptied the list that held this callback.
        heard = word;
    });
    boxed.Invoke();
    EXPECT_EQ(heard, "kept");
    EXPECT_TRUE(boxed.Empty());

    // A bound member that removes itself and raises again is not called again.
    struct Self : Behaviour {
        Event<>* list = nullptr;
        int calls = 0;
        void Run() {
            ++calls;
            list->Remove(Delegate<void()>::Bind<&Self::Run>(this));
            // The list is already empty here, so the nested raise does nothing; were the entry
            // still called, Run would recurse without end.
            list->Invoke();
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Self>();
    Event<> bound;
    s->list = &bound;
    bound.Add(Delegate<void()>::Bind<&Self::Run>(s));
    bound.Invoke();
    EXPECT_EQ(s->calls, 1);
    EXPECT_TRUE(bound.Empty());
}
