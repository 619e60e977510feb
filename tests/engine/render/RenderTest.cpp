/*
 * Checks textures, sprites, cameras and sorting layers against figures worked out by hand, without
 * looking at drawn pixels. The tests build their objects on the engine fixture and read results
 * straight after setting values, so no frame has to run. The screen figures rest on a screen of
 * 1080 x 1920, and the camera and layer tests need an engine that holds no cameras and no added
 * layers when they begin.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float Eps = 1e-3f;

class RenderTest : public testsupport::EngineTest {};

TEST_F(RenderTest, TexturePixelsAreReadAndWrittenOnTheCpu) {
    auto texture = std::make_shared<Texture2D>(3, 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::clear());
    // Channels are held in 8 bits, so 0.5 comes back as 128 / 255: 0.5 x 255 = 127.5, rounded up.
    texture->SetPixel(2, 1, Color(1, 0.5f, 0, 1));
    // A write outside the texture is dropped, unlike a read, which clamps. Were it clamped, it
    // would turn (2, 1) white and the checks below would fail.
    texture->SetPixel(5, 5, Color::white());
    Color c = texture->GetPixel(2, 1);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(texture->GetPixel(9, 9), c) << "reads clamp to the edge";

    std::vector<Color> all = texture->GetPixels();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[5], c) << "row by row from the bottom-left";
    all[0] = Color::red();
    texture->SetPixels(all);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());
    EXPECT_THROW(texture->SetPixels({Color::red()}), ArgumentException);
    EXPECT_THROW(Texture2D(0, 4), ArgumentException);

    EXPECT_EQ(texture->Revision(), 0);
    texture->Apply();
    EXPECT_EQ(texture->Revision(), 1);
}

TEST_F(RenderTest, ASpriteKeepsItsNameAndHasItsRectAsDefaultShape) {
    auto texture = std::make_shared<Texture2D>(400, 200);
    // At 100 pixels to the unit the 200 x 100 rect is 2 x 1 units. The pivot is a fraction of that
    // rect, so 0.25 puts the left edge at -0.25 x 2 = -0.5.
    auto sprite = Sprite::Create(texture, {100, 0, 200, 100}, {0.25f, 0});
    sprite->SetName("Top_12-b ");
    EXPECT_EQ(sprite->Name(), "Top_12-b ");
    EXPECT_EQ(sprite->LocalBounds(), engine::Rect(-0.5f, 0, 2, 1));
    ASSERT_EQ(sprite->PhysicsShapeCount(), 1);
    EXPECT_EQ(sprite->GetPhysicsShape(0),
              (std::vector<Vector2>{{-0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {-0.5f, 1}}));
    sprite->OverridePhysicsShape({{{0, 0}, {1, 0}, {0, 1}}});
    EXPECT_EQ(sprite->GetPhysicsShape(0).size(), 3u);
    EXPECT_THROW(sprite->GetPhysicsShape(1), ArgumentOutOfRangeException);

    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}, {}), ArgumentException);
    // The rect would end at 300 + 200 = 500, past the texture's width of 400.
    EXPECT_THROW(Sprite::Create(texture, {300, 0, 200, 100}, {}), ArgumentException);

    auto* renderer = GameObject::Create("Renderer")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->WorldBounds(), engine::Rect()) << "no sprite, nothing drawn";
    renderer->SetSprite(sprite);
    // The flip mirrors about the pivot: -0.5 to 1.5 becomes -1.5 to 0.5, which at x = 10 spans 8.5
    // to 10.5.
    renderer->SetFlipX(true);
    renderer->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(renderer->WorldBounds(), engine::Rect(10 - 1.5f, 0, 2, 1));
}

TEST_F(RenderTest, ACameraMapsTheWorldToTheScreenAndBack) {
    auto* go = GameObject::Create("Camera");
    go->GetTransform()->SetPosition({2, 1, -10});
    auto* camera = go->AddComponent<Camera>();
    // The size is half the visible height, so 19.2 units fill 1920 pixels, 100 pixels to the unit.
    // The point (3, 3) lies (1, 2) from the camera, hence 100 and 200 pixels from the screen
    // centre.
    camera->SetOrthographicSize(9.6f);

    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 1e-6f);
    Vector3 screen = camera->WorldToScreenPoint({3, 3, 0});
    EXPECT_NEAR(screen.x, 540 + 100, Eps);
    EXPECT_NEAR(screen.y, 960 + 200, Eps);
    EXPECT_NEAR(screen.z, 10, Eps);
    Vector3 world = camera->ScreenToWorldPoint({640, 1160, 20});
    EXPECT_NEAR(world.x, 3, Eps);
    EXPECT_NEAR(world.y, 3, Eps);
    EXPECT_NEAR(world.z, 10, Eps) << "at a depth of 20 in front of the camera";

    camera->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera->PixelRect(), engine::Rect(540, 0, 540, 1920));
    EXPECT_NEAR(camera->WorldToScreenPoint({2, 1, 0}).x, 540 + 270, Eps);
}

TEST_F(RenderTest, TheMainCameraIsTheFirstMarkedOneThatIsOn) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    first->SetIsMain(true);
    second->SetIsMain(true);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // The component stays enabled here; an inactive object is enough to take its camera out of
    // both Main and AllCameras.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

TEST_F(RenderTest, SortingLayersGoInTheOrderTheyAreAdded) {
    EXPECT_EQ(SortingLayers::ValueOf("Default"), 0);
    EXPECT_EQ(SortingLayers::Add("UI"), 1);
    EXPECT_EQ(SortingLayers::Add("Top"), 2);
    // Adding a known name again returns its existing value and makes no second layer.
    EXPECT_EQ(SortingLayers::Add("UI"), 1);
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSortingLayerName("Top");
    EXPECT_EQ(renderer->SortingLayerValue(), 2);
    renderer->SetSortingLayerName("Missing");
    EXPECT_EQ(renderer->SortingLayerValue(), 0);
    EXPECT_TRUE(Debug::Contains(
        LogLevel::Warning,
        "Unknown sorting layer 'Missing' on 'Sprite' (SpriteRenderer); it draws on the default layer."));
    Engine::Reset();
    EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
}

} // namespace
