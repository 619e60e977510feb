/*
 * Checks which element or collider a screen point reaches and in what order hits are listed. The
 * fixture stacks two 200 by 200 images at the centre of an overlay canvas: Back on the root, and
 * Cover inside a parent of its own, which can be given groups, masks, scales or nested canvases.
 * Two tables of cases change this scene and ask for the topmost name; the second also asks before
 * the change, so that state kept from the first tap must be brought up to date. The remaining
 * tests cover canvas placement, geometry and sorting with scenes of their own.
 */
#include "UiFixture.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class RaycastTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = OverlayCanvas();
        root = canvas->GetRectTransform();
        // Back comes before CoverParent among the root's children, so Cover lies on top until a
        // case changes that.
        back = ImageAt("Back", root, {0, 0}, {200, 200});
        coverParent = Element("CoverParent", root);
        cover = ImageAt("Cover", coverParent, {0, 0}, {200, 200});
    }
    // A texture whose left half is transparent and right half opaque.
    static std::shared_ptr<Sprite> HalfTransparentSprite() {
        // Columns 0 and 1 are never written, so this relies on a new texture being transparent.
        // The sprite takes in the whole texture: on an image 200 wide each column covers 50 units.
        auto texture = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                texture->SetPixel(x, y, Color::white());
        return Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    }

public:
    // Public so that the cases' lambdas can change the scene.
    Vector2 Centre() const { return ScreenCentre(back->GetRectTransform()); }
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    Image* back = nullptr;
    RectTransform* coverParent = nullptr;
    Image* cover = nullptr;
};

TEST_F(RaycastTest, WhatAFingerReachesAtTheCentre) {
    struct Case {
        const char* name;
        std::function<void(RaycastTest&)> change;
        const char* top;
    };
    const Case cases[] = {
        {"a later sibling covers an earlier one", [](RaycastTest&) {}, "Cover"},
        {"raycast target off passes through", [](RaycastTest& t) { t.cover->SetRaycastTarget(false); },
         "Back"},
        {"an inactive cover passes through",
         [](RaycastTest& t) { t.cover->GetGameObject()->SetActive(false); }, "Back"},
        {"a disabled image passes through", [](RaycastTest& t) { t.cover->SetEnabled(false); }, "Back"},
        {"a canvas group that does not block passes through",
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "Back"},
        {"a blocking group under it ignoring its parents blocks again",
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             t.cover->GetGameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "Cover"},
        {"an invisible group still blocks",
         [](RaycastTest& t) { t.coverParent->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); },
         "Cover"},
        {"a child label over its button takes the tap",
         [](RaycastTest& t) {
             Element("Label", t.cover->GetTransform())->GetGameObject()->AddComponent<Text>();
         },
         "Label"},
        {"moving the cover first puts it behind", [](RaycastTest& t) { t.coverParent->SetSiblingIndex(0); },
         "Back"},
        {"a cover moved aside leaves the centre",
         [](RaycastTest& t) {
             t.cover->GetRectTransform()->SetAnchoredPosition({150, 0});
         },
         "Back"},
        {"a transparent pixel passes through with a threshold",
         [](RaycastTest& t) {
             t.cover->SetSprite(HalfTransparentSprite());
             t.cover->SetAlphaHitTestMinimumThreshold(0.1f);
             // The centre then lies 60 left of the cover's middle, 40 from its left edge: 40 / 200
             // * 4 = 0.8, which is column 0.
             t.cover->GetRectTransform()->SetAnchoredPosition(
                 {60, 0}); // centre over the transparent left half
         },
         "Back"},
        {"without a threshold transparent pixels take taps",
         [](RaycastTest& t) {
             t.cover->SetSprite(HalfTransparentSprite());
             t.cover->GetRectTransform()->SetAnchoredPosition({60, 0});
         },
         "Cover"},
        {"an opaque pixel takes the tap with a threshold",
         [](RaycastTest& t) {
             t.cover->SetSprite(HalfTransparentSprite());
             t.cover->SetAlphaHitTestMinimumThreshold(0.1f);
             // Now the centre is 160 from the cover's left edge: 160 / 200 * 4 = 3.2, which is
             // column 3, an opaque one.
             t.cover->GetRectTransform()->SetAnchoredPosition({-60, 0});
         },
         "Cover"},
        {"a mask clips what lies outside it",
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<RectMask2D>();
             // The two moves cancel out, so the cover stays at the centre while the mask goes 150
             // to the right and no longer reaches it; the hit is lost to the clipping alone.
             t.coverParent->SetAnchoredPosition({150, 0});
             t.cover->GetRectTransform()->SetAnchoredPosition({-150, 0});
         },
         "Back"},
        {"a disabled nested canvas hides its tree",
         [](RaycastTest& t) { t.coverParent->GetGameObject()->AddComponent<Canvas>()->SetEnabled(false); },
         "Back"},
        {"a nested canvas that overrides sorting lifts what is under it",
         [](RaycastTest& t) {
             auto* lifted = t.back->GetGameObject()->AddComponent<Canvas>();
             // Both settings are needed: order 1 lifts Back over Cover, which comes later in the
             // tree, but the order counts only once overriding is on, as a case in the next table
             // shows.
             lifted->SetOverrideSorting(true);
             lifted->SetSortingOrder(1);
         },
         "Back"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh scene, since its change is not undone. The framework's own SetUp
        // and TearDown also run around this body, as one extra pair.
        SetUp();
        c.change(*this);
        EXPECT_EQ(TopAt(Centre()), c.top) << c.name;
        TearDown();
    }
}

// The hit test keeps each canvas's world rectangles between taps and skips subtrees whose bounds
// miss the point: every change between two taps must reach the second one.
TEST_F(RaycastTest, AChangeBetweenTwoTapsReachesTheSecond) {
    // The change may tap as well: an expectation inside it makes the hit test see the middle
    // state, so that the step after it has to be noticed by itself.
    struct Case {
        const char* name;
        Vector2 offset; // from the centre
        std::function<void(RaycastTest&)> change;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"the cover moved aside",
         {},
         [](RaycastTest& t) {
             t.cover->GetRectTransform()->SetAnchoredPosition({150, 0});
         },
         "Cover",
         "Back"},
        {"the cover moved back over the point",
         {0, 250},
         [](RaycastTest& t) {
             t.cover->GetRectTransform()->SetAnchoredPosition({0, 250});
         },
         "(nothing)",
         "Cover"},
        {"the cover's parent scaled down",
         {80, 0},
         [](RaycastTest& t) {
             // Half of the cover's reach of 100 is 50, short of the point at 80; Back still
             // reaches 100 and takes the tap.
             t.coverParent->SetLocalScale({0.5f, 0.5f, 1});
         },
         "Cover",
         "Back"},
        {"the cover's parent scaled up",
         {0, 180},
         [](RaycastTest& t) {
             t.coverParent->SetLocalScale({2, 2, 1});
         },
         "(nothing)",
         "Cover"},
        {"the cover's parent turned",
         {0, 90},
         [](RaycastTest& t) {
             // Flattened to 20 high, the cover reaches 10 up and misses the point at 90. The
             // quarter turn makes it 20 wide and 200 high, reaching 100, so it is hit again.
             t.cover->GetRectTransform()->SetSizeDelta({200, 20});
             EXPECT_EQ(TopAt(t.Centre() + Vector2{0, 90}), "Back");
             t.coverParent->SetLocalEulerAngles({0, 0, 90});
         },
         "Cover",
         "Cover"},
        {"a stretched cover's parent shrank",
         {80, 0},
         [](RaycastTest& t) {
             RectTransform* rt = t.cover->GetRectTransform();
             // With anchors at opposite corners the cover's width is its parent's width plus 100.
             // When the parent shrinks to width 0 the cover is 100 wide and reaches 50, short of
             // 80, although nothing was set on the cover itself in that step.
             rt->SetAnchorMin({0, 0});
             rt->SetAnchorMax({1, 1});
             rt->SetSizeDelta({100, 0});
             rt->SetAnchoredPosition({});
             EXPECT_EQ(TopAt(t.Centre() + Vector2{80, 0}), "Cover");
             t.coverParent->SetSizeDelta({0, 100});
         },
         "Cover",
         "Back"},
        {"a child far outside its parent's rectangle",
         {400, 0},
         [](RaycastTest& t) {
             // The new child's centre lies 300 past the cover's edge, so the bounds used for
             // skipping must take in children and not just the element's own rectangle.
             ImageAt("Far", t.cover->GetTransform(), {400, 0}, {50, 50});
         },
         "(nothing)",
         "Far"},
        {"an element made over the others",
         {},
         [](RaycastTest& t) {
             ImageAt("New", t.root, {0, 0}, {50, 50});
         },
         "Cover",
         "New"},
        {"the cover destroyed",
         {},
         [](RaycastTest& t) {
             Object::Destroy(t.cover->GetGameObject());
             Frames(1);
         },
         "Cover",
         "Back"},
        {"the cover's image destroyed",
         {},
         [](RaycastTest& t) {
             Object::Destroy(t.cover);
             Frames(1);
         },
         "Cover",
         "Back"},
        {"the cover switched off",
         {},
         [](RaycastTest& t) { t.cover->GetGameObject()->SetActive(false); },
         "Cover",
         "Back"},
        {"the cover's parent switched off and on again with the cover moved",
         {150, 0},
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->SetActive(false);
             // Moved while inactive: the new place must still be known once the parent is switched
             // on. The point at 150 is outside Back, which reaches 100, so nothing else can answer
             // there.
             t.cover->GetRectTransform()->SetAnchoredPosition({150, 0});
             EXPECT_EQ(TopAt(t.Centre() + Vector2{150, 0}), "(nothing)");
             t.coverParent->GetGameObject()->SetActive(true);
         },
         "(nothing)",
         "Cover"},
        {"the cover's image disabled",
         {},
         [](RaycastTest& t) { t.cover->SetEnabled(false); },
         "Cover",
         "Back"},
        {"the cover stopped being a raycast target",
         {},
         [](RaycastTest& t) { t.cover->SetRaycastTarget(false); },
         "Cover",
         "Back"},
        {"the cover put behind the back",
         {},
         [](RaycastTest& t) { t.coverParent->SetSiblingIndex(0); },
         "Cover",
         "Back"},
        {"the cover moved under the back",
         {},
         [](RaycastTest& t) { t.coverParent->SetParent(t.back->GetTransform()); },
         "Cover",
         "Cover"},
        {"a group that blocks taps stopped blocking",
         {},
         [](RaycastTest& t) {
             auto* group = t.coverParent->GetGameObject()->AddComponent<CanvasGroup>();
             EXPECT_EQ(TopAt(t.Centre()), "Cover");
             group->SetBlocksRaycasts(false);
         },
         "Cover",
         "Back"},
        {"a group started blocking again",
         {},
         [](RaycastTest& t) {
             auto* group = t.coverParent->GetGameObject()->AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
             EXPECT_EQ(TopAt(t.Centre()), "Back");
             group->SetBlocksRaycasts(true);
         },
         "Cover",
         "Cover"},
        {"a group that does not block was disabled",
         {},
         [](RaycastTest& t) {
             auto* group = t.coverParent->GetGameObject()->AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
             EXPECT_EQ(TopAt(t.Centre()), "Back");
             group->SetEnabled(false);
         },
         "Cover",
         "Cover"},
        {"a group under it began ignoring its parents",
         {},
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             // A new group blocks by default but is still under the parent's group, which does
             // not, so Back is hit until the parents are ignored.
             auto* inner = t.cover->GetGameObject()->AddComponent<CanvasGroup>();
             EXPECT_EQ(TopAt(t.Centre()), "Back");
             inner->SetIgnoreParentGroups(true);
         },
         "Cover",
         "Cover"},
        {"a mask added clips the cover",
         {80, 0},
         [](RaycastTest& t) { t.coverParent->GetGameObject()->AddComponent<RectMask2D>(); },
         "Cover",
         "Back"},
        {"a masked cover scrolled into the mask",
         {},
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<RectMask2D>();
             // The cover goes to 300 while the mask stays at the centre. The centre then gives
             // Back, and the point at 300 gives nothing, because the clipped cover is the only
             // element there.
             t.cover->GetRectTransform()->SetAnchoredPosition({300, 0});
             EXPECT_EQ(TopAt(t.Centre()), "Back");
             EXPECT_EQ(TopAt(t.Centre() + Vector2{300, 0}), "(nothing)") << "outside the mask";
             t.cover->GetRectTransform()->SetAnchoredPosition({0, 0});
         },
         "Cover",
         "Cover"},
        {"a mask disabled lets the cover out",
         {300, 0},
         [](RaycastTest& t) {
             auto* mask = t.coverParent->GetGameObject()->AddComponent<RectMask2D>();
             t.cover->GetRectTransform()->SetAnchoredPosition({300, 0});
             EXPECT_EQ(TopAt(t.Centre() + Vector2{300, 0}), "(nothing)");
             mask->SetEnabled(false);
         },
         "(nothing)",
         "Cover"},
        {"a nested canvas disabled",
         {},
         [](RaycastTest& t) {
             auto* nested = t.coverParent->GetGameObject()->AddComponent<Canvas>();
             EXPECT_EQ(TopAt(t.Centre()), "Cover");
             nested->SetEnabled(false);
         },
         "Cover",
         "Back"},
        {"a nested canvas began overriding sorting",
         {},
         [](RaycastTest& t) {
             auto* lifted = t.back->GetGameObject()->AddComponent<Canvas>();
             // The order alone has no effect: a nested canvas sorts with its parent until it
             // overrides.
             lifted->SetSortingOrder(1);
             EXPECT_EQ(TopAt(t.Centre()), "Cover");
             lifted->SetOverrideSorting(true);
         },
         "Cover",
         "Back"},
        {"an overriding canvas's order lowered",
         {},
         [](RaycastTest& t) {
             auto* lifted = t.back->GetGameObject()->AddComponent<Canvas>();
             lifted->SetOverrideSorting(true);
             lifted->SetSortingOrder(1);
             EXPECT_EQ(TopAt(t.Centre()), "Back");
             lifted->SetSortingOrder(-1);
         },
         "Cover",
         "Cover"},
        {"an alpha threshold set on the cover",
         {-60, 0},
         [](RaycastTest& t) {
             t.cover->SetSprite(HalfTransparentSprite());
             EXPECT_EQ(TopAt(t.Centre() + Vector2{-60, 0}), "Cover");
             t.cover->SetAlphaHitTestMinimumThreshold(0.1f);
         },
         "Cover",
         "Back"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The first tap makes the hit test store the rectangles that the change must then make
        // stale. This loop runs no frame between the change and the second tap, so the hit test
        // cannot count on a frame to catch up.
        EXPECT_EQ(TopAt(Centre() + c.offset), c.before) << c.name << ": before";
        c.change(*this);
        EXPECT_EQ(TopAt(Centre() + c.offset), c.after) << c.name;
        TearDown();
    }
}

// A canvas under a plain object follows it at once, before the next frame places the canvas again.
TEST_F(RaycastTest, ACanvasFollowsItsPlainParent) {
    auto* holder = GameObject::Create("Holder");
    canvas->GetTransform()->SetParent(holder->GetTransform());
    // Taken before the move, because Centre follows the canvas.
    Vector2 centre = Centre();
    EXPECT_EQ(TopAt(centre), "Cover");
    holder->GetTransform()->SetPosition({1000, 0, 0});
    EXPECT_EQ(TopAt(centre), "(nothing)");
    EXPECT_EQ(TopAt(centre + Vector2{1000, 0}), "Cover");
}

// A canvas nested for a while and a root again lists its tree afresh: the root it sat under cleared
// its marks while it changed.
TEST_F(RaycastTest, ACanvasThatWasNestedIsARootAgainWithItsChanges) {
    // Where a root canvas would put it, so that becoming one moves nothing.
    auto* holder = GameObject::CreateUI("Holder");
    RectTransform::Ensure(*holder)->SetSizeDelta({1080, 1920});
    holder->GetTransform()->SetPosition({540, 960, 0});
    // Holder has no canvas yet, so this one is a root of its own; being enabled later than the
    // fixture's canvas, it is on top at equal sorting.
    auto* other = GameObject::CreateUI("Other", holder->GetTransform())->AddComponent<Canvas>();
    Image* otherImage = ImageAt("OtherImage", other->GetRectTransform(), {0, 0}, {200, 200});
    Vector2 centre = Centre();
    EXPECT_EQ(TopAt(centre), "OtherImage");
    // From here the inner canvas belongs to the tree of the holder's canvas, and the image is
    // moved while it does.
    auto* outer = holder->AddComponent<Canvas>();
    EXPECT_EQ(TopAt(centre), "OtherImage") << "nested now";
    otherImage->GetRectTransform()->SetAnchoredPosition({300, 0});
    EXPECT_EQ(TopAt(centre), "Cover");
    // Once the outer canvas is gone, the inner one must not go back to what it listed before,
    // which still had the image at the centre.
    Object::Destroy(outer);
    Frames(1);
    EXPECT_EQ(TopAt(centre), "Cover") << "a root again";
    EXPECT_EQ(TopAt(centre + Vector2{300, 0}), "OtherImage");
}

// A tap over many elements finds exactly what a walk of every element would.
TEST_F(RaycastTest, SkippingSubtreesFindsEveryHitInOrder) {
    canvas->GetGameObject()->SetActive(false);
    Camera* camera = MainCamera();
    Canvas* screen = CameraCanvas(camera, 10, "Screen");
    // Panels are 160 high but 80 apart, so neighbours overlap by half. Items stand at x -700 to
    // 650, some of them beyond the panel's reach of 300, so a panel's own rectangle does not bound
    // its subtree.
    for (int p = 0; p < 8; ++p) {
        RectTransform* panel = Element("Panel" + std::to_string(p), screen->GetRectTransform(),
                                       {0, 300.0f - 80.0f * static_cast<float>(p)}, {600, 160});
        panel->GetGameObject()->AddComponent<Image>();
        for (int i = 0; i < 10; ++i)
            ImageAt("Item" + std::to_string(p) + "." + std::to_string(i), panel,
                    {-700.0f + 150.0f * static_cast<float>(i), 0}, {100, 100});
    }
    // Each name is followed by a space, hence the trailing one in the expected strings; the
    // topmost hit comes first.
    auto names = [](Vector2 at) {
        std::string out;
        for (const RaycastResult& r : EventSystem::RaycastAll(at))
            out += r.gameObject->Name() + " ";
        return out;
    };
    // The screen's centre is (540, 960); a canvas unit is a pixel here.
    EXPECT_EQ(names({540 - 100, 960}), "Item4.4 Panel4 Panel3 ");
    // 20 above the centre is inside Panel3 (-20 to 140) and Panel4 (-100 to 60), and inside the
    // items of both (10 to 110 and -70 to 30). At the centre itself Item3.4 is missed by 10.
    EXPECT_EQ(names({540 - 100, 960 + 20}), "Item4.4 Panel4 Item3.4 Panel3 ")
        << "the later panel over the earlier's item";
    EXPECT_EQ(names({540 + 650, 960 + 300}), "Item0.9 ") << "an item far outside its panel";
    EXPECT_EQ(names({540 + 650, 960 + 400}), "");
}

TEST_F(RaycastTest, TurnedAndScaledElementsAreHitWhereTheyAre) {
    Camera* camera = MainCamera();
    Canvas* turnedCanvas = CameraCanvas(camera, 10, "Turned");
    RectTransform* holder = Element("Holder", turnedCanvas->GetRectTransform(), {200, 0});
    // A z scale of 0 gives the holder a matrix without an inverse, so hits cannot rest on
    // inverting the full transform.
    holder->SetLocalScale({2, 2, 0});
    Image* bar = ImageAt("Bar", holder, {0, 0}, {100, 20});
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    canvas->GetGameObject()->SetActive(false);

    // Turned upright and doubled: 40 wide and 200 high around (740, 960).
    for (Vector2 p : {Vector2{740, 960 + 90}, Vector2{740 + 15, 960 - 90}})
        EXPECT_EQ(TopAt(p), "Bar") << p.x << "," << p.y;
    // The first point would hit the bar if it were not turned, as it would then reach 100
    // sideways; the others lie just past its half width of 20 and its half height of 100.
    for (Vector2 p : {Vector2{740 + 90, 960}, Vector2{740 + 25, 960}, Vector2{740, 960 + 110}})
        EXPECT_EQ(TopAt(p), "(nothing)") << p.x << "," << p.y;

    // Edge-on after a quarter turn about y: nothing to hit.
    bar->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    // The turn points the bar's width along z, which the holder scales to 0, so no area is left.
    EXPECT_EQ(TopAt({740, 960}), "(nothing)");
}

TEST_F(RaycastTest, CanvasesStackBySortingThenCameraCanvasesUnderOverlays) {
    SortingLayers::Add("Front");
    Canvas* other = OverlayCanvas("Other");
    ImageAt("OtherImage", other->GetRectTransform(), {0, 0}, {200, 200});
    EXPECT_EQ(TopAt(Centre()), "OtherImage") << "equal sorting: the canvas enabled later is on top";

    // The settings add up from here: order 5 stays, so the later layer has to beat it, and the
    // layer stays, so the rule that overlays come first has to beat that.
    canvas->SetSortingOrder(5);
    EXPECT_EQ(TopAt(Centre()), "Cover") << "a higher order is on top";

    other->SetSortingLayerName("Front");
    EXPECT_EQ(TopAt(Centre()), "OtherImage") << "a later layer beats any order";

    other->SetRenderMode(RenderMode::ScreenSpaceCamera);
    other->SetWorldCamera(MainCamera());
    EXPECT_EQ(TopAt(Centre()), "Cover") << "an overlay draws over a camera canvas";

    auto hits = EventSystem::RaycastAll(Centre());
    // These are Cover, Back and OtherImage; CoverParent has no graphic to hit. ASSERT ends the
    // test on a wrong count, since the lines below index the list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].gameObject->Name(), "OtherImage");
    EXPECT_TRUE(hits[2].isUi);
    EXPECT_EQ(hits[2].eventCamera.get(), Camera::Main());
    EXPECT_EQ(hits[0].eventCamera.get(), nullptr);
}

TEST_F(RaycastTest, WorldCollidersComeAfterTheInterfaceInSpriteOrder) {
    Camera* camera = MainCamera();
    auto sprite = [&](const std::string& name, int order, float z) {
        auto* go = GameObject::Create(name);
        // Low is at z -1, nearer to the camera than High at 1, so depth and sorting order pull
        // opposite ways.
        go->GetTransform()->SetPosition({0, 0, z});
        go->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        return go;
    };
    sprite("Low", 0, -1);
    sprite("High", 3, 1);
    Vector2 centre = Vector2(camera->WorldToScreenPoint({0, 0, 0}));
    // The world origin has to fall under the canvas's centre, or the tap would not pass through
    // both the images and the boxes.
    ASSERT_EQ(centre, Vector2(540, 960));

    auto hits = EventSystem::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Cover");
    EXPECT_EQ(hits[2].gameObject->Name(), "High") << "a higher sorting order wins over nearness";
    EXPECT_EQ(hits[3].gameObject->Name(), "Low");
    EXPECT_FALSE(hits[2].isUi);

    canvas->GetGameObject()->SetActive(false);
    EXPECT_EQ(TopAt(centre), "High");
    EXPECT_EQ(TopAt({540 + 150, 960}), "(nothing)") << "1.5 units right is outside the 2-unit boxes";
}

} // namespace
