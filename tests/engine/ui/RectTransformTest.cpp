/*
 * Checks how a rect transform turns anchors, pivot, size delta and anchored position into a local
 * position, a rectangle and world corners, and how these respond to later edits. Parent builds a
 * scaled root, and Place builds a child from a table row that pairs layout inputs with expected
 * results. Other tests then change offsets, parent size, pivot, world position or parent, and
 * compare what moved with what stayed. The last two turn to the object itself: which objects get a
 * rect transform, and whether a handle to it survives.
 */
#include "UiFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float Eps = 1e-3f;

// A failure is reported at these lines and not at the caller's, so the label has to say which
// check it was.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
}

void ExpectRect(engine::Rect actual, engine::Rect expected, const std::string& what) {
    ExpectNear(actual.min(), expected.min(), what + " min");
    ExpectNear(actual.size(), expected.size(), what + " size");
}

// One layout: the inputs handed to Place, then the results expected under the 400 x 300 parent.
// Tests also pick rows by index (1, 2 and 4), so reordering the table changes what they check.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // The anchor point in the parent's space plus the anchored position. For the top-right corner
    // that is (200, 150) + (-10, -20) = (190, 130).
    Vector2 localPosition;
    // Measured from the element's own pivot, so its minimum is minus pivot times size: a pivot of
    // 0.25 on a width of 80 gives -20. The size is the anchors' span plus the size delta, as in
    // 400 - 40 = 360.
    engine::Rect rect;
};

// Parent: 400 x 300, pivot in the middle, so its rectangle runs from (-200, -150) to (200, 150).
const Placement placements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {10, 20}, {-50, -25, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -130}, {0, 0, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {190, 130}, {-100, -50, 100, 50}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-200, -150, 400, 300}},
    {"stretch with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     {-10, -10},
     {-180, -120, 360, 240}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 150}, {-200, -80, 400, 80}},
    {"left edge, off-centre pivot",
     {0, 0.5f},
     {0, 0.5f},
     {0.25f, 0.5f},
     {80, 40},
     {30, 0},
     {-170, 0},
     {-20, -20, 80, 40}},
};

class RectTransformTest : public uitest::UiTest {
protected:
    // The offset and the scale of 2 make world and local coordinates differ, so a mix-up of the
    // two shows in the numbers.
    RectTransform* Parent() {
        auto* parent = Element("Parent", nullptr, {}, {400, 300});
        parent->SetPosition({1000, 500, 0});
        parent->SetLocalScale({2, 2, 1});
        return parent;
    }
    // Overwrites all five layout inputs, so nothing of Element's default 100 x 100 centred box
    // carries over into the row.
    static RectTransform* Place(RectTransform* parent, const Placement& p) {
        auto* rt = Element(p.name, parent);
        rt->SetAnchorMin(p.anchorMin);
        rt->SetAnchorMax(p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.sizeDelta);
        rt->SetAnchoredPosition(p.anchored);
        return rt;
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    RectTransform* parent = Parent();
    for (const Placement& p : placements) {
        RectTransform* rt = Place(parent, p);
        ExpectNear(Vector2(rt->LocalPosition()), p.localPosition, std::string(p.name) + " local position");
        ExpectNear(rt->AnchoredPosition(), p.anchored, std::string(p.name) + " anchored position");
        ExpectRect(rt->Rect(), p.rect, p.name);
        // The parent sits at (1000, 500) with scale 2.
        auto corners = rt->GetWorldCorners();
        // For the top-right row: (1000, 500) + ((190, 130) + (-100, -50)) * 2 = (1180, 660). The
        // opposite corner is the doubled size further on, at (1380, 760).
        Vector2 expectedMin = Vector2{1000, 500} + (p.localPosition + p.rect.min()) * 2;
        ExpectNear(Vector2(corners[0]), expectedMin, std::string(p.name) + " bottom-left world corner");
        ExpectNear(Vector2(corners[2]), expectedMin + p.rect.size() * 2,
                   std::string(p.name) + " top-right world corner");
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* rt = Element("Panel", Parent());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The parent's corners moved by the offsets: left -200 + 10 = -180, bottom -150 + 20 = -130 in
    // the parent's space. The rectangle says -120 because it is measured from the pivot, which
    // itself sits at (-10, -10).
    ExpectRect(rt->Rect(), {-180, -120, 360, 240}, "inset panel");
    // Offset max minus offset min: -30 - 10 = -40 and -40 - 20 = -60.
    ExpectNear(rt->SizeDelta(), {-40, -60}, "size delta");
    ExpectNear(rt->AnchoredPosition(), {-10, -10}, "anchored position");
    ExpectNear(rt->OffsetMin(), {10, 20}, "offset min");
    ExpectNear(rt->OffsetMax(), {-30, -40}, "offset max");

    // The anchors still span the parent's 400, so a width of 100 needs a horizontal size delta of
    // -300. The other axis must stay as it was.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_NEAR(rt->Rect().width, 100, Eps);
    EXPECT_NEAR(rt->Rect().height, 240, Eps);
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredPositionsAndStretchesChildren) {
    RectTransform* parent = Parent();
    RectTransform* corner = Place(parent, placements[2]);
    RectTransform* stretched = Place(parent, placements[4]);
    RectTransform* inner = Element("Inner", stretched);
    inner->SetAnchorMin({1, 0});
    inner->SetAnchorMax({1, 0});
    inner->SetAnchoredPosition({-5, 5});

    // Both children must follow without being touched, and Inner only through its own parent. The
    // corner's anchor moves to (400, 300), giving (390, 280); the stretched size becomes 800 - 40
    // by 600 - 60.
    parent->SetSizeDelta({800, 600});

    ExpectNear(corner->AnchoredPosition(), {-10, -20}, "corner anchored position");
    ExpectNear(Vector2(corner->LocalPosition()), {390, 280}, "corner follows the corner");
    ExpectRect(stretched->Rect(), {-380, -270, 760, 540}, "stretched child");
    ExpectNear(inner->AnchoredPosition(), {-5, 5}, "grandchild anchored position");
    // Inner hangs on the bottom-right corner of the stretched rectangle, now at (380, -270).
    ExpectNear(Vector2(inner->LocalPosition()), {380 - 5, -270 + 5},
               "grandchild follows its stretched parent");
}

TEST_F(RectTransformTest, SettingThePivotKeepsTheAnchoredPositionSoTheRectangleMoves) {
    RectTransform* rt = Element("Box", Parent(), {0, 0}, {100, 50});
    // The box spanned -50 to 50 across around its pivot. With the anchored position held, it now
    // spans 0 to 100, so it shifts by half its size.
    rt->SetPivot({0, 0});
    ExpectNear(rt->AnchoredPosition(), {0, 0}, "anchored position");
    ExpectRect(rt->Rect(), {0, 0, 100, 50}, "rectangle now starts at the pivot");
}

TEST_F(RectTransformTest, MovingInTheWorldMovesTheAnchoredPosition) {
    RectTransform* rt = Place(Parent(), placements[1]);
    // The parent's scale halves the move in its own space, taking the anchored position from (10,
    // 20) to (20, 15).
    rt->SetPosition(rt->Position() + Vector3(20, -10, 0));
    ExpectNear(rt->AnchoredPosition(), Vector2{10, 20} + Vector2{10, -5}, "world move of 20,-10 at scale 2");
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    RectTransform* first = Parent();
    RectTransform* second = Element("Second", nullptr, {}, {200, 100});
    second->SetPosition({-300, 0, 0});

    RectTransform* keepLocal = Element("KeepLocal", first);
    keepLocal->SetAnchorMin({0, 1});
    keepLocal->SetAnchorMax({0, 1});
    keepLocal->SetAnchoredPosition({10, -10});
    keepLocal->SetParent(second, false);
    ExpectNear(keepLocal->AnchoredPosition(), {10, -10}, "keep-local reparent keeps the anchored position");
    // The new parent is 200 x 100, so its top-left anchor lies at (-100, 50).
    ExpectNear(Vector2(keepLocal->LocalPosition()), {-100 + 10, 50 - 10},
               "placed by its anchors in the new parent");

    RectTransform* keepWorld = Element("KeepWorld", first, {30, 40});
    // Must be read before the reparent. It is (1000, 500) + (30, 40) * 2 = (1060, 580), which
    // under the unscaled second parent at (-300, 0) becomes local (1360, 580).
    Vector3 world = keepWorld->Position();
    keepWorld->SetParent(second, true);
    ExpectNear(Vector2(keepWorld->Position()), Vector2(world),
               "keep-world reparent keeps the world position");
    // The two are equal only because the anchors are centred and so coincide with the parent's
    // pivot.
    ExpectNear(keepWorld->AnchoredPosition(), Vector2(keepWorld->LocalPosition()),
               "anchored position follows");
}

// The kind of transform is fixed when the object is made. A UI component used to swap a plain
// transform for a rect one at its first wake, so a handle a scene builder kept went dead.
TEST_F(RectTransformTest, ATransformHandleKeptByASceneBuilderOutlivesTheUiComponentsWaking) {
    Ref<Transform> kept;
    // The builder captures `kept` by reference, so the scene has to be loaded while this test's
    // locals exist.
    SceneManager::RegisterScene("Popup", [&](Scene&) {
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        // Made with plain Create: the canvas as parent is what gives it a rect transform, which
        // Image needs.
        auto* label = GameObject::Create("Label", canvas->GetTransform());
        kept = label->GetTransform();
        label->AddComponent<Image>();
    });
    testsupport::LoadSceneNow("Popup");
    tween::LocalMove(kept.get(), {30, 0, 0}, 0.1f);
    Frames(10);
    ASSERT_TRUE(kept.alive());
    GameObject* label = GameObject::Find("Label");
    EXPECT_EQ(label->GetTransform(), kept.get());
    // A second transform here would mean one had been added beside the kept one.
    EXPECT_EQ(label->GetComponents<Transform>().size(), 1u);
    EXPECT_FLOAT_EQ(kept->LocalPosition().x, 30);
}

TEST_F(RectTransformTest, AChildOfAUiObjectIsOneAndAPlainObjectRefusesUiComponents) {
    auto* ui = GameObject::CreateUI("Panel", GameObject::Create("World")->GetTransform());
    EXPECT_TRUE(ui->GetTransform()->IsRect());
    EXPECT_TRUE(GameObject::Create("Child", ui->GetTransform())->GetTransform()->IsRect());

    auto* plain = GameObject::Create("Plain");
    Transform* transform = plain->GetTransform();
    // Caught by hand because the message is checked as well as the type.
    try {
        plain->AddComponent<Image>();
        FAIL() << "a plain object took an image";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Image needs a rect transform, but 'Plain'"), std::string::npos);
    }
    EXPECT_THROW(RectTransform::Ensure(*plain), InvalidOperationException);
    // The refused calls must leave the object as it was, with the same transform and no half-added
    // image.
    EXPECT_EQ(plain->GetTransform(), transform);
    EXPECT_EQ(plain->GetComponent<Image>(), nullptr);
    EXPECT_FALSE(GameObject::Create("Child", transform)->GetTransform()->IsRect());
}

} // namespace
