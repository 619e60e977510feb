/*
 * Steps the engine through frames to check a component's updates, its delayed destruction and a
 * routine's timed wait.
 */
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
} // namespace

class SmokeTest : public testsupport::EngineTest {};

TEST_F(SmokeTest, ObjectsUpdateAndDie) {
    auto* go = GameObject::Create("A");
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> ref(c);
    Frames(3);
    EXPECT_EQ(c->updates, 3);
    Object::Destroy(go);
    // Destroy only marks the object; it stays alive until the next frame ends it.
    EXPECT_TRUE(ref.alive());
    Frames(1);
    EXPECT_FALSE(ref.alive());
}

TEST_F(SmokeTest, RoutineWaits) {
    auto* go = GameObject::Create("A");
    auto* c = go->AddComponent<Counter>();
    int steps = 0;
    c->StartRoutine([](int& s) -> Routine {
        ++s;
        co_await WaitForSeconds{1.0f};
        ++s;
    }(steps));
    // StartRoutine runs the body up to its first wait, before any frame.
    EXPECT_EQ(steps, 1);
    // The one-second wait ends on the sixtieth frame, so 59 must not be enough.
    Frames(59);
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
}
