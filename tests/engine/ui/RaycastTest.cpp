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
        back = ImageAt("Back", root, {0, 0}, {200, 200});
        coverParent = Element("CoverParent", root);
        cover = ImageAt("Cover", coverParent, {0, 0}, {200, 200});
    }
    Vector2 Centre() const { return ScreenCentre(back->GetRectTransform()); }

    // A texture whose left half is transparent and right half opaque.
    static std::shared_ptr<Sprite> HalfTransparentSprite() {
        auto texture = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                texture->SetPixel(x, y, Color::white());
        return Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    }

public:
    // Public so that the cases' lambdas can change the scene.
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
             t.cover->GetRectTransform()->SetAnchoredPosition({-60, 0});
         },
         "Cover"},
        {"a mask clips what lies outside it",
         [](RaycastTest& t) {
             t.coverParent->GetGameObject()->AddComponent<RectMask2D>();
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
             lifted->SetOverrideSorting(true);
             lifted->SetSortingOrder(1);
         },
         "Back"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(TopAt(Centre()), c.top) << c.name;
        TearDown();
    }
}

TEST_F(RaycastTest, TurnedAndScaledElementsAreHitWhereTheyAre) {
    Camera* camera = MainCamera();
    Canvas* turnedCanvas = CameraCanvas(camera, 10, "Turned");
    RectTransform* holder = Element("Holder", turnedCanvas->GetRectTransform(), {200, 0});
    holder->SetLocalScale({2, 2, 0});
    Image* bar = ImageAt("Bar", holder, {0, 0}, {100, 20});
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    canvas->GetGameObject()->SetActive(false);

    // Turned upright and doubled: 40 wide and 200 high around (740, 960).
    for (Vector2 p : {Vector2{740, 960 + 90}, Vector2{740 + 15, 960 - 90}})
        EXPECT_EQ(TopAt(p), "Bar") << p.x << "," << p.y;
    for (Vector2 p : {Vector2{740 + 90, 960}, Vector2{740 + 25, 960}, Vector2{740, 960 + 110}})
        EXPECT_EQ(TopAt(p), "(nothing)") << p.x << "," << p.y;

    // Edge-on after a quarter turn about y: nothing to hit.
    bar->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(TopAt({740, 960}), "(nothing)");
}

TEST_F(RaycastTest, CanvasesStackBySortingThenCameraCanvasesUnderOverlays) {
    SortingLayers::Add("Front");
    Canvas* other = OverlayCanvas("Other");
    ImageAt("OtherImage", other->GetRectTransform(), {0, 0}, {200, 200});
    EXPECT_EQ(TopAt(Centre()), "OtherImage") << "equal sorting: the canvas enabled later is on top";

    canvas->SetSortingOrder(5);
    EXPECT_EQ(TopAt(Centre()), "Cover") << "a higher order is on top";

    other->SetSortingLayerName("Front");
    EXPECT_EQ(TopAt(Centre()), "OtherImage") << "a later layer beats any order";

    other->SetRenderMode(RenderMode::ScreenSpaceCamera);
    other->SetWorldCamera(MainCamera());
    EXPECT_EQ(TopAt(Centre()), "Cover") << "an overlay draws over a camera canvas";

    auto hits = EventSystem::RaycastAll(Centre());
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
        go->GetTransform()->SetPosition({0, 0, z});
        go->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        return go;
    };
    sprite("Low", 0, -1);
    sprite("High", 3, 1);
    Vector2 centre = Vector2(camera->WorldToScreenPoint({0, 0, 0}));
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
