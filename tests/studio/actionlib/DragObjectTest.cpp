/*
 * Drives draggable sprites with simulated touches and checks where they end up, then tests
 * rectangle hit checks by plain calculation. The fixture places a main camera, which turns world
 * points into the screen points a touch needs. Each touch step is followed by a frame, because
 * input is handled as frames run. Objects are built switched off and turned on last, so their
 * start-up sees all parts and settings.
 */
#include "studio/actionlib/DragObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "studio/actionlib/RectDetection.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector3;
using Kelu::ActionLib::DragObject;
using Kelu::ActionLib::RectDetection;

class DragObjectTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cameraObject = engine::GameObject::Create("Camera");
        // Set back along z so that the objects near z = 0 lie in front of the camera.
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetIsMain(true);
    }
    // A 2 x 2 unit square at `pos`; without `whole`, one of its three parts is left out.
    DragObject* Make(Vector3 pos, bool whole = true, bool initAwake = true) {
        auto* go = engine::GameObject::Create("Prop");
        // Kept off while parts are added: the drag component looks for its collider and trigger on
        // waking, and isInitAwake must be set by then.
        go->SetActive(false);
        go->GetTransform()->SetPosition(pos);
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        texture->SetPixels32(std::vector<engine::Color32>(4, engine::Color32{255, 255, 255, 255}));
        texture->Apply();
        // Two pixels at one pixel per unit make the sprite 2 units wide, and the middle pivot
        // makes it reach 1 unit each way from its position.
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 1));
        if (whole) {
            go->AddComponent<engine::PolygonCollider2D>();
            go->AddComponent<engine::EventTrigger>();
        }
        auto* drag = go->AddComponent<DragObject>();
        drag->isInitAwake = initAwake;
        go->SetActive(true);
        return drag;
    }
    // Projects a world point and drops its depth, since a touch has only x and y.
    Vector2 Screen(Vector3 world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A finger pressing at `from`, moving by `by` and lifting.
    void Drag(Vector3 from, Vector3 by) {
        // Press, move and lift each get a frame of their own, so that they arrive as separate
        // events.
        engine::Input::SimulateTouchDown(0, Screen(from));
        Frames(1);
        engine::Input::SimulateTouchMove(0, Screen(from + by));
        Frames(1);
        engine::Input::SimulateTouchUp(0);
        Frames(1);
    }

    engine::Camera* camera = nullptr;
};

// The end position is compared in x and y only; its z is unused because the test expects the
// starting depth.
struct AxisCase {
    const char* name;
    bool horizontal, vertical;
    Vector3 end;
};

class AxisTest : public DragObjectTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisTest, FollowsTheFingerOnTheAllowedAxesKeepingTheGrabOffsetAndDepth) {
    const AxisCase c = GetParam();
    DragObject* drag = Make({1, 1, 0.5f});
    drag->SetHorizontal(c.horizontal);
    drag->SetVertical(c.vertical);
    // Grabbed off-centre.
    Drag({1.6f, 0.7f, 0}, {2, 3, 0});
    // The finger goes from (1.6, 0.7) to (3.6, 3.7). It grabbed the object (0.6, -0.3) away from
    // its centre at (1, 1), so with both axes free the centre lands on (3, 4). A blocked axis
    // keeps its 1.
    const Vector3 p = drag->GetTransform()->Position();
    EXPECT_NEAR(p.x, c.end.x, 1e-3f);
    EXPECT_NEAR(p.y, c.end.y, 1e-3f);
    // Exact, because dragging must not touch the depth at all.
    EXPECT_EQ(p.z, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisTest,
                         ::testing::Values(AxisCase{"Both", true, true, {3, 4, 0}},
                                           AxisCase{"VerticalOnly", false, true, {1, 4, 0}},
                                           AxisCase{"HorizontalOnly", true, false, {3, 1, 0}},
                                           AxisCase{"Neither", false, false, {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragObjectTest, InitAttachesOnceAndAgainAfterRemoval) {
    // Automatic start-up is off, so the calls to Init below are the only ones.
    DragObject* drag = Make({0, 0, 0}, true, false);
    EXPECT_FALSE(drag->IsInit());
    drag->Init();
    drag->Init();
    // A reference to the live list, so the count taken after a removal sees the change.
    auto& triggers = drag->EventTrigger()->Triggers();
    auto listeners = [&] {
        int n = 0;
        for (auto& entry : triggers) n += entry.callback.ListenerCount();
        return n;
    };
    // Two listeners after two calls: the second Init adds nothing. Doubled listeners would give 4.
    EXPECT_EQ(listeners(), 2);
    drag->RemoveAllListener();
    EXPECT_FALSE(drag->IsInit());
    EXPECT_EQ(listeners(), 0);
    drag->Init();
    EXPECT_EQ(listeners(), 2);
    // Counting alone would not show that the new listeners work, so the object is dragged once
    // more.
    Drag({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(drag->GetTransform()->Position().x, 1, 1e-3f);
}

TEST_F(DragObjectTest, ASecondGrabWhileDraggingWasOffKeepsItsOwnOffset) {
    DragObject* drag = Make({0, 0, 0});
    // A drag that goes nowhere but leaves behind a grab offset of 0.5, which the next grab must
    // not reuse.
    Drag({0.5f, 0, 0}, {0, 0, 0});
    drag->SetIsDragable(false);
    // Pressed at its left edge; dragging comes back on before the finger moves.
    engine::Input::SimulateTouchDown(0, Screen({-0.8f, 0, 0}));
    Frames(1);
    drag->SetIsDragable(true);
    engine::Input::SimulateTouchMove(0, Screen({0.2f, 0, 0}));
    Frames(1);
    // The press at -0.8 has to be remembered even while dragging is off: 0.2 - (-0.8) = 1. The old
    // offset of 0.5 would put the object at -0.3.
    EXPECT_NEAR(drag->GetTransform()->Position().x, 1, 1e-3f);
    engine::Input::SimulateTouchUp(0);
    Frames(1);
}

TEST_F(DragObjectTest, AnObjectWithoutItsPartsSaysSoAndStaysPut) {
    DragObject* drag = Make({0, 0, 0}, false);
    EXPECT_FALSE(drag->IsInit());
    EXPECT_TRUE(engine::Debug::Contains(engine::LogLevel::Error, "[DragObject] 'Prop' needs"));
    // Without its parts the object ignores the touch and raises nothing further.
    Drag({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(drag->GetTransform()->Position(), Vector3(0, 0, 0));
}

TEST_F(DragObjectTest, RectHoldsItsLeftAndBottomEdgesOnly) {
    auto* go = engine::GameObject::CreateUI("Area");
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta({4, 2});
    go->GetTransform()->SetPosition({1, 1, 0});
    // The factor scales the 4 x 2 size down to 2 x 1, centred on the object's position.
    RectDetection area(rect, 0.5f);
    // 2 x 1 world units around (1, 1): x in [0, 2), y in [0.5, 1.5).
    struct Point {
        Vector3 p;
        bool in;
    };
    // Points on the left and bottom edges count as inside and those on the right and top do not,
    // so areas that touch never both claim a point. The point with z = 9 shows that depth is
    // ignored.
    for (const Point& c : {Point{{0, 0.5f, 0}, true}, Point{{2, 1, 0}, false}, Point{{1, 1.5f, 0}, false},
                           Point{{1.99f, 1.49f, 9}, true}, Point{{-0.01f, 1, 0}, false}})
        EXPECT_EQ(area.CheckIn(c.p), c.in) << c.p.x << "," << c.p.y;
    // Clamping includes the far edges: (2, 1.5) comes back unchanged although CheckIn would call
    // it outside.
    EXPECT_EQ(area.NearPos({2, 1.5f, 3}), Vector3(2, 1.5f, 3));
    // Each axis is clamped by itself, 5 to 2 and -4 to 0.5, and z passes through.
    EXPECT_EQ(area.NearPos({5, -4, 3}), Vector3(2, 0.5f, 3));
}

} // namespace
