/*
 * Checks how a root canvas takes its scale and place from the screen or from a camera. Tests build
 * a canvas through the fixture, change a scaler, camera or screen setting and then compare
 * positions and sizes. In overlay mode a world unit is a pixel; in camera mode the canvas lies on
 * a plane before the camera, so elements are turned back into screen points first. Nested canvases
 * and the screen's defaults are covered as well.
 */
#include "UiFixture.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float Eps = 1e-3f;

class CanvasTest : public uitest::UiTest {};

struct ScalerCase {
    ScaleMode mode;
    float constant;
    Vector2 reference;
    // 0 takes the width ratio and 1 the height ratio; between them the ratios mix geometrically.
    // For a 1080 x 1080 reference they are 1 and 16/9, and a match of 0.5 gives the square root,
    // 4/3, where a plain average would give about 1.39.
    float match;
    float expected;
};

TEST_F(CanvasTest, TheScalerSetsTheRootScaleOfAnOverlayCanvas) {
    // The screen is 1080 x 1920.
    const ScalerCase cases[] = {
        {ScaleMode::ConstantPixelSize, 1.5f, {}, 0, 1.5f},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0.3f, 1},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 2160}, 0, 1},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 2160}, 1, 1920.0f / 2160.0f},
        {ScaleMode::ScaleWithScreenSize, 1, {540, 960}, 0.5f, 2},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 1080}, 0.5f, 4.0f / 3.0f},
    };
    Canvas* canvas = OverlayCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    // One scaler serves the cases in turn, so each sets all four values and nothing is left from
    // the case before.
    for (const ScalerCase& c : cases) {
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScaleFactor(c.constant);
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        RectTransform* root = canvas->GetRectTransform();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, Eps);
        EXPECT_NEAR(root->LocalScale().x, c.expected, Eps);
        // The root's rectangle is in canvas units, so its size times the scale must give the
        // screen: at scale 2 it is 540 x 960.
        EXPECT_NEAR(root->Rect().width * c.expected, 1080, 0.01f);
        EXPECT_NEAR(root->Rect().height * c.expected, 1920, 0.01f);
        EXPECT_NEAR(root->Position().x, 540, Eps);
        EXPECT_NEAR(root->Position().y, 960, Eps);
    }
}

TEST_F(CanvasTest, ACameraCanvasPutsElementsWhereTheCameraShowsThem) {
    Camera* camera = MainCamera();
    // The plane lies 10 in front of a camera at z -10, which puts the canvas at z 0; x and y
    // differ from 0 to show that the canvas is centred on the camera and not on the origin.
    camera->GetTransform()->SetPosition({3, -2, -10});
    Canvas* canvas = CameraCanvas(camera, 10);
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});

    RectTransform* root = canvas->GetRectTransform();
    EXPECT_NEAR(root->Position().x, 3, Eps);
    EXPECT_NEAR(root->Position().y, -2, Eps);
    EXPECT_NEAR(root->Position().z, 0, Eps);
    // Scale factor 2 times 2 x 9.6 world units over 1920 pixels.
    EXPECT_NEAR(root->LossyScale().x, 0.02f, 1e-6f);

    // 100 canvas units right of the centre are 200 pixels at scale 2.
    RectTransform* element = Element("Element", root, {100, -50}, {20, 20});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, element->Position());
    EXPECT_NEAR(screen.x, 540 + 200, 0.01f);
    EXPECT_NEAR(screen.y, 960 - 100, 0.01f);

    // A stretched element covers exactly what the camera sees.
    RectTransform* full = Element("Full", root);
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});
    // Corner 0 is the bottom left and corner 2 the top right.
    auto corners = full->GetWorldCorners();
    Vector3 bottomLeft = camera->WorldToScreenPoint(corners[0]);
    Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0, 0.01f);
    EXPECT_NEAR(bottomLeft.y, 0, 0.01f);
    EXPECT_NEAR(topRight.x, 1080, 0.01f);
    EXPECT_NEAR(topRight.y, 1920, 0.01f);
    // The z of a screen point is its distance before the camera, here the plane distance.
    EXPECT_NEAR(bottomLeft.z, 10, Eps);
}

TEST_F(CanvasTest, ACameraCanvasFollowsItsCameraAndFallsBackToOverlayWithoutIt) {
    Camera* camera = MainCamera();
    Canvas* canvas = CameraCanvas(camera, 10);
    RectTransform* root = canvas->GetRectTransform();

    camera->GetTransform()->SetPosition({5, 0, -10});
    Frames(1);
    EXPECT_NEAR(root->Position().x, 5, Eps);

    // One frame is given for the camera to be gone from the canvas and another for the root to
    // take its overlay place, the screen's centre at scale 1.
    Object::Destroy(camera->GetGameObject());
    Frames(1);
    EXPECT_EQ(canvas->RenderCamera(), nullptr);
    Frames(1);
    EXPECT_NEAR(root->Position().x, 540, Eps);
    EXPECT_NEAR(root->Position().y, 960, Eps);
    EXPECT_NEAR(root->LossyScale().x, 1, Eps);
}

TEST_F(CanvasTest, AScreenChangeReachesTheCanvasBeforeTheNextTap) {
    Canvas* canvas = OverlayCanvas();
    RectTransform* full = Element("Full", canvas->GetRectTransform());
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});

    Screen::SetResolution(1080, 2400);
    // The update is asked for directly, so the new height must count before another frame has run.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(full->Rect().height, 2400, Eps);
    EXPECT_NEAR(full->GetWorldCorners()[1].y, 2400, Eps);
}

TEST_F(CanvasTest, OnlyTheRootCanvasIsDriven) {
    Canvas* root = OverlayCanvas();
    RectTransform* nested = Element("Nested", root->GetRectTransform(), {10, 20}, {300, 200});
    auto* inner = nested->GetGameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), root);
    Frames(1);
    // A driven root would have been placed and sized to the screen; the nested canvas keeps the
    // values it was given.
    EXPECT_EQ(nested->AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(nested->SizeDelta(), Vector2(300, 200));
    EXPECT_EQ(Canvas::RootCanvases(), std::vector<Canvas*>{root});
}

TEST_F(CanvasTest, TheScreenDefaultsToAPortraitPhone) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 420);
    EXPECT_EQ(Screen::SafeArea(), engine::Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea({0, 100, 1080, 1700});
    EXPECT_EQ(Screen::SafeArea(), engine::Rect(0, 100, 1080, 1700));
    EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentException);
}

} // namespace
