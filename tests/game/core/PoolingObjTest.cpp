/*
 * Takes objects out of a keyed pool through Get or the placing overload, hands them back with
 * ReturnObject under a string key, and checks which object comes out next and in what state. The
 * fixture makes a new pool for each test, a prefab whose template adds one ItemButton to its root,
 * and two separate parents, so that a test can tell from an object's parent which step last placed
 * it.
 */
#include "game/core/pooling/PoolingObj.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {
struct ItemButton : engine::Behaviour {};
} // namespace

class PoolingObjTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefab = engine::TemplateRef<ItemButton>(std::make_shared<engine::Template>(
            "ItemButton", [](GameObject& root) { root.AddComponent<ItemButton>(); }));
        content = GameObject::Create("Content")->GetTransform();
        waiting = GameObject::Create("Waiting")->GetTransform();
    }
    ItemButton* Get(const std::string& key) { return pool.GetObject(key, prefab, content); }

    PoolingObj<ItemButton> pool;
    engine::TemplateRef<ItemButton> prefab;
    engine::Transform* content = nullptr;
    engine::Transform* waiting = nullptr;
};

TEST_F(PoolingObjTest, AnEmptyPoolMakesACopyEveryTime) {
    ItemButton* a = Get("hair");
    ItemButton* b = Get("hair");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform()->Parent(), content);
    EXPECT_EQ(a->GetGameObject()->Name(), "ItemButton(Clone)");
}

TEST_F(PoolingObjTest, ReturnedObjectsComeBackEarliestFirstSwitchedOnAndWhereTheyWere) {
    ItemButton* a = Get("hair");
    ItemButton* b = Get("hair");
    // The object is moved under waiting and given a position by hand, so that the checks below can
    // tell whether the three-argument request leaves a reused object's place alone. Content is
    // passed again there, yet the parent has to stay waiting.
    a->GetTransform()->SetParent(waiting, false);
    a->GetTransform()->SetLocalPosition({3, 4, 0});
    pool.ReturnObject("hair", a, waiting);
    pool.ReturnObject("hair", b, waiting);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());

    EXPECT_EQ(Get("hair"), a);
    EXPECT_EQ(Get("hair"), b);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), waiting);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), (Vector3{3, 4, 0}));
}

TEST_F(PoolingObjTest, AKeyNeverHandsOutWhatWasReturnedUnderAnother) {
    ItemButton* shirt = Get("shirt");
    pool.ReturnObject("shirt", shirt, waiting);
    ItemButton* hair = Get("hair");
    EXPECT_NE(hair, shirt);
    EXPECT_FALSE(shirt->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Get("shirt"), shirt);
}

TEST_F(PoolingObjTest, ThePlacingFormMovesAReusedObjectAndPlacesANewCopy) {
    engine::Quaternion turned = engine::Quaternion::Euler({0, 0, 90});
    ItemButton* fresh = pool.GetObject("hair", prefab, Vector3{1, 2, 0}, turned, content);
    EXPECT_EQ(fresh->GetTransform()->Parent(), content);
    EXPECT_EQ(fresh->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));

    pool.ReturnObject("hair", fresh, waiting);
    // The object was first placed with a turn of 90 degrees, so a z angle near 0 shows that reuse
    // applies the rotation as well as the position.
    ItemButton* reused = pool.GetObject("hair", prefab, Vector3{5, 6, 0}, engine::Quaternion{}, content);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused->GetTransform()->LocalPosition(), (Vector3{5, 6, 0}));
    EXPECT_NEAR(reused->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(reused->GetGameObject()->ActiveSelf());
}

TEST_F(PoolingObjTest, AnObjectReturnedTwiceIsHandedOutOnce) {
    ItemButton* a = Get("hair");
    pool.ReturnObject("hair", a, waiting);
    pool.ReturnObject("hair", a, waiting);
    // The object already lies in the pool under "hair", so this return has to be dropped although
    // its key differs. Otherwise it would be handed out for "hat" while the "hair" request still
    // has it in use.
    pool.ReturnObject("hat", a, waiting);
    EXPECT_EQ(Get("hair"), a);
    ItemButton* next = Get("hair");
    EXPECT_NE(next, a);
    EXPECT_NE(Get("hat"), a);
}

TEST_F(PoolingObjTest, AnObjectDestroyedWhilePooledIsSkipped) {
    ItemButton* doomed = Get("hair");
    ItemButton* kept = Get("hair");
    pool.ReturnObject("hair", doomed, waiting);
    pool.ReturnObject("hair", kept, waiting);
    engine::Object::Destroy(doomed->GetGameObject());
    // The frame lets the destruction take effect. The doomed object was returned first and would
    // be next in line, so the pool has to pass over it to reach the kept one.
    Frames(1);
    EXPECT_EQ(Get("hair"), kept);
}
