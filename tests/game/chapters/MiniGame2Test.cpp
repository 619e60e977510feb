// Chapter 2's tidy-up: where a released prop goes, the sixth placement, the pointer, a second grab.
#include "../story/StoryTestSupport.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/chapters/chapter2/MiniGame2.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

// Checks the chapter 2 tidy-up from the outside: its placement count, the events it raises, the
// prop positions and the tutorial pointer. SetUp starts the chapter, switches the mini-game's
// object on and collects its six props, which the tests pick by index. Most tests call a prop's
// event trigger directly, so a release takes effect without an engine frame, while the grabbing
// test sends simulated touches at screen points worked out through the main camera. Frames are
// then run where something needs time, such as the snap or the pointer's appearance.
class MiniGame2Test : public StoryTest {
protected:
    // The tidy-up on screen, as the start scene's first fade leaves it.
    void SetUp() override {
        StoryTest::SetUp();
        game::ChapterBase* chapter = StartChapter(2, true);
        Frames(1);
        auto* step2 = chapter->GetGameObject()->GetComponentInChildren<game::MiniGame2>(true)->GetGameObject();
        step2->SetActive(true);
        Frames(2);
        game = step2->GetComponent<game::MiniGame2>();
        props = step2->GetComponentsInChildren<game::ItemMiniGame2>();
        // The tests index up to props[5]; a fatal failure here keeps the test body from running on
        // a shorter list.
        ASSERT_EQ(props.size(), 6u);
    }
    static void Release(game::ItemMiniGame2* prop) {
        engine::PointerEventData data;
        prop->EventTrigger()->OnPointerDown(data);
        prop->EventTrigger()->OnPointerUp(data);
    }
    // No press is sent first: the prop's position at the release decides the outcome. The offset
    // is in world units from the prop's parent, which is its target, so an empty offset is a
    // perfect placement.
    static void ReleaseAt(game::ItemMiniGame2* prop, engine::Vector3 offset) {
        prop->GetTransform()->SetPosition(prop->parent->Position() + offset);
        engine::PointerEventData data;
        prop->EventTrigger()->OnPointerUp(data);
    }
    // Screen point of a world point through the game's camera.
    static engine::Vector2 Screen(engine::Vector3 world) {
        engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    game::MiniGame2* game = nullptr;
    std::vector<game::ItemMiniGame2*> props;
};

struct Drop {
    const char* name;
    engine::Vector3 offset;
    bool placed;
};

class DropTest : public MiniGame2Test, public ::testing::WithParamInterface<Drop> {};

TEST_P(DropTest, ReleasedCloseEnoughTheSnapsOnElseItGoesHome) {
    const Drop d = GetParam();
    game::ItemMiniGame2* prop = props[0];
    const engine::Vector3 home = prop->GetTransform()->LocalPosition();
    ReleaseAt(prop, d.offset);
    EXPECT_EQ(game->countItemDone, d.placed ? 1 : 0);
    if (d.placed) {
        // The count rises within the release itself, but the move onto the target is given 30
        // frames to finish.
        Frames(30);
        EXPECT_LT(engine::Vector3::Distance(prop->GetTransform()->Position(), prop->parent->Position()), 1e-4f);
        EXPECT_FALSE(prop->IsInit()) << "a placed prop no longer reacts";
    } else {
        EXPECT_EQ(prop->GetTransform()->LocalPosition(), home);
        EXPECT_EQ(prop->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 10);
    }
}

// A distance of 1.5 still counts and 1.5001 does not, so the limit is inclusive. The 1.6 lies
// purely in z, which shows that depth is part of the distance.
INSTANTIATE_TEST_SUITE_P(Distances, DropTest,
                         ::testing::Values(Drop{"AtTheLimit", {1.5f, 0, 0}, true},
                                           Drop{"JustBeyond", {1.5001f, 0, 0}, false},
                                           Drop{"OnTopButDeeper", {0, 0, 1.6f}, false},
                                           Drop{"OnIt", {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGame2Test, TheSixthPlacementFinishesInTheSameFrame) {
    EventLog events;
    for (int i = 0; i < 5; ++i)
        ReleaseAt(props[i], {});
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 0);
    ReleaseAt(props[5], {});
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 1);
    EXPECT_TRUE(Hears("Others 08 sound"));
    // Releasing a prop that is already placed must not count as a seventh placement and raise the
    // event again.
    ReleaseAt(props[5], {});
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 1);
    ExpectNoErrors();
}

TEST_F(MiniGame2Test, ThePointerStopsAtTheFirstPressOnly) {
    auto& pointer = Kelu::Tutorial::TutorialManager::Instance();
    Frames(200);
    ASSERT_TRUE(pointer.IsPointerShown());
    Release(props[0]);
    Frames(2);
    EXPECT_FALSE(pointer.IsPointerShown());
    EXPECT_TRUE(props[0]->isStopTut);
    Release(props[1]);
    // The pointer showed within 200 frames at the start, so 600 leave room for a restarted one to
    // appear.
    Frames(600);
    EXPECT_FALSE(pointer.IsPointerShown());
}

TEST_F(MiniGame2Test, ASecondGrabFollowsFromWhereItWasGrabbed) {
    game::ItemMiniGame2* prop = props[2];
    const engine::Vector3 home = prop->GetTransform()->Position();
    // First grab on the centre, dropped a little to the side: it goes home.
    engine::Input::SimulateTouchDown(0, Screen(home));
    Frames(1);
    engine::Input::SimulateTouchMove(0, Screen(home + engine::Vector3{0.4f, 0, 0}));
    Frames(1);
    engine::Input::SimulateTouchUp(0);
    Frames(2);
    ASSERT_EQ(prop->GetTransform()->Position(), home);

    // Second grab 0.3 units left of the centre: the prop keeps that offset while it follows.
    const engine::Vector3 grab = home + engine::Vector3{-0.3f, 0.1f, 0};
    engine::Input::SimulateTouchDown(0, Screen(grab));
    Frames(1);
    engine::Input::SimulateTouchMove(0, Screen(grab + engine::Vector3{0.2f, 0.5f, 0}));
    Frames(1);
    const engine::Vector3 now = prop->GetTransform()->Position();
    // The finger ends at home + (-0.1, 0.6). With the grab offset (-0.3, 0.1) taken off, the prop
    // is at home + (0.2, 0.5); one that centred itself under the finger would miss both checks.
    EXPECT_NEAR(now.x, home.x + 0.2f, 0.02f);
    EXPECT_NEAR(now.y, home.y + 0.5f, 0.02f);
    EXPECT_EQ(now.z, home.z);
    engine::Input::SimulateTouchUp(0);
    Frames(1);
}

TEST_F(MiniGame2Test, LeavingDuringTheTidyUpLeavesNoStepAndNoPointer) {
    EventLog events;
    Frames(200);
    chapters->DestroyChapter();
    Frames(2);
    EventManager::TriggerEvent(GameEvents::NextStep);
    Frames(600);
    EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    EXPECT_EQ(events.Count(GameEvents::DressUp), 0);
    // The event is static and so outlives the chapter; a handler left behind by a destroyed object
    // would run here.
    game::MiniGame2::OnDragItem().Invoke(nullptr);
    ExpectNoErrors();
}

} // namespace
} // namespace storytest
