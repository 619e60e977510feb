// Chapter 0's start scene: the choice, the paper figure, the cut's timing and leaving in the middle.
#include "../story/StoryTestSupport.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/CircularList.h"
#include "game/chapters/chapter0/AnimCut.h"
#include "game/chapters/chapter0/CreateChar.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/ui/UiController.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

using engine::Debug;
using engine::LogLevel;

class Chapter0Test : public StoryTest {
protected:
    game::SelectChar* Choice() {
        StartChapter(0);
        Frames(2);
        return engine::FindObjectOfType<game::SelectChar>();
    }
    game::CreateChar* Creation() const { return engine::FindObjectOfType<game::CreateChar>(); }
    // What a tap on the catcher does.
    static void TapCatcher() {
        EventManager::TriggerEvent(GameEvents::NextStep);
        EventManager::TriggerEvent(GameEvents::OffTutBtn);
        Kelu::Tutorial::TutorialManager::Instance().Stop();
    }
};

struct ChoiceCase {
    int turns;     // swipes to the left before the tap
    int character; // what is stored; -1: left as it was
};

class ChoiceTest : public Chapter0Test, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, CentredBoxChoosesTheCharacterAndHerPaperFigure) {
    const ChoiceCase c = GetParam();
    User().CharacterId = 1;
    game::SelectChar* choice = Choice();
    ASSERT_NE(choice, nullptr);
    if (c.character < 0) {
        // A fourth box, whose id names no character.
        auto* extra = engine::GameObject::Create("Box 3", choice->circularScrollingList->GetTransform());
        choice->circularScrollingList->AddBox(extra->AddComponent<engine::ListBox>(3));
    }
    choice->circularScrollingList->Turn(c.turns);
    if (c.character >= 0) {
        // The centred box shows the character it gives.
        auto* picture = choice->circularScrollingList->GetCenteredBox()->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Sprite()->Name(), "choice-box-" + std::to_string(c.character));
    }
    choice->select->OnClick().Invoke();
    choice->select->OnClick().Invoke();
    EXPECT_EQ(User().CharacterId, c.character < 0 ? 1 : c.character);
    Frames(2);
    game::CreateChar* creation = Creation();
    ASSERT_NE(creation, nullptr) << "the creation step follows in every case";
    EXPECT_EQ(creation->paperSp->Sprite(), creation->paperChar[User().CharacterId]);
    EXPECT_EQ(Debug::Count(LogLevel::Info, "[ChatController]"), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ChoiceTest,
                         ::testing::Values(ChoiceCase{0, 1}, ChoiceCase{1, 0}, ChoiceCase{2, 2}, ChoiceCase{3, -1}),
                         [](const auto& info) { return "Box" + std::to_string(info.param.turns); });

// The screen point at the centre of an element, through the camera its canvas is drawn with.
engine::Vector2 CentreOf(const engine::Component& element) {
    auto corners = static_cast<const engine::RectTransform*>(element.GetTransform())->GetWorldCorners();
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = element.GetGameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->RootCanvas()->RenderCamera() : nullptr;
    return camera ? engine::Vector2(camera->WorldToScreenPoint(centre)) : engine::Vector2(centre);
}

// Whether a tap at the element's centre lands on it (or on its label).
bool TapReaches(const engine::Component& element) {
    engine::GameObject* hit = engine::EventSystem::ObjectAt(CentreOf(element));
    return hit && (hit == element.GetGameObject() || hit->GetTransform()->IsChildOf(element.GetTransform()));
}

// The choice fills the screen, yet the main screen's Back button and coins stay above it: a player
// who opened the story can leave before choosing.
TEST_F(Chapter0Test, TheBackButtonStaysAboveTheChoiceAndLeavesIt) {
    auto* ui = engine::FindObjectOfType<UiController>();
    ASSERT_NE(ui, nullptr);
    engine::Input::SimulateTap(CentreOf(*ui->storyModeBtn));
    // The fade in, the chapter made while the screen is covered, the fade out.
    Frames(150);
    auto* choice = engine::FindObjectOfType<game::SelectChar>();
    ASSERT_TRUE(choice && choice->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(TapReaches(*choice->select)) << "the panel takes its own taps";
    ASSERT_TRUE(TapReaches(*ui->showLobbyBtn)) << "the choice covers the Back button";
    EXPECT_TRUE(TapReaches(*ui->buyMoreCoinBtn));

    engine::Input::SimulateTap(CentreOf(*ui->showLobbyBtn));
    Frames(150);
    EXPECT_EQ(chapters->CurrentChapter(), nullptr);
    EXPECT_TRUE(ui->lobby->ActiveInHierarchy());
    ExpectNoErrors();
}

TEST_F(Chapter0Test, ACharacterWithoutAPaperFigureKeepsTheOneShownAndSaysSo) {
    User().CharacterId = 7;
    game::SelectChar* choice = Choice();
    auto shown = engine::FindObjectOfType<game::CreateChar>(true)->paperSp->Sprite();
    // The list has no box for the choice to read, so the stored id stays.
    choice->circularScrollingList = nullptr;
    choice->select->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(Creation()->paperSp->Sprite(), shown);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "[CreateChar] There is no paper figure for character 7."));
}

TEST_F(Chapter0Test, TheCutTakesAFifthOfASecondPerWaypointWithItsSound) {
    EventLog events;
    Choice()->select->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(events.Count(GameEvents::OnTutBtn), 1);
    Frames(200);
    EXPECT_TRUE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown()) << "after 3 s without a touch";
    TapCatcher();
    auto* cut = engine::FindObjectOfType<game::AnimCut>();
    ASSERT_EQ(cut->transformsMove.size(), 5u);
    EXPECT_TRUE(Hears("Others 11 sound"));
    Frames(59);
    EXPECT_TRUE(Hears("Others 11 sound"));
    Frames(2);
    EXPECT_FALSE(Hears("Others 11 sound")) << "1 s after the tap";
    EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    // The paper falls, two lines, then the dress-up without a fade.
    AutoPlayer player;
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::DressUp) > 0; }, 30));
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 1);
    ExpectNoErrors();
}

TEST_F(Chapter0Test, LeavingDuringTheCutStopsItsSoundAndLeavesNothingBehind) {
    EventLog events;
    Choice()->select->OnClick().Invoke();
    Frames(2);
    TapCatcher();
    Frames(20);
    ASSERT_TRUE(Hears("Others 11 sound"));
    chapters->DestroyChapter();
    Frames(1);
    EXPECT_FALSE(Hears("Others 11 sound"));
    EXPECT_GE(events.Count(GameEvents::OffTutBtn), 2) << "the catcher is sent away";
    Frames(400);
    EventManager::TriggerEvent(GameEvents::NextStep);
    Frames(60);
    EXPECT_EQ(events.Count(GameEvents::DressUp), 0);
    EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    for (const auto& clip : Audible()) EXPECT_EQ(clip.rfind("Others 00", 0), 0u) << clip << " still heard";
    ExpectNoErrors();
}

TEST_F(Chapter0Test, LeavingAtTheTapStepTakesThePointerAndTheCatcherAway) {
    EventLog events;
    Choice()->select->OnClick().Invoke();
    Frames(200);
    ASSERT_TRUE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    chapters->DestroyChapter();
    Frames(2);
    EXPECT_EQ(events.Count(GameEvents::OffTutBtn), 1);
    Frames(600);
    EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    EventManager::TriggerEvent(GameEvents::NextStep);
    Frames(90);
    EXPECT_FALSE(Hears("Others 11 sound"));
    ExpectNoErrors();
}

} // namespace
} // namespace storytest
