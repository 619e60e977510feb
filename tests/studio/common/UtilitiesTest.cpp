/*
 * Checks small helpers for duration text, pivots, canvas and child lookups, screen ratios and
 * delayed calls. The duration formats run from one table of inputs and texts, while the rest build
 * a small object tree on the UI fixture and query it. Much of the tree work turns on what counts
 * as present: the name and type searches see inactive objects, while the canvas lookups pass over
 * a disabled canvas and the lowest-child walk over inactive children.
 */
#include "engine/ui/UiFixture.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "studio/common/HostExtensions.h"
#include "studio/common/Master.h"
#include "studio/common/SceneObjectExtensions.h"
#include "studio/common/ScreenUtils.h"

#include <gtest/gtest.h>

using namespace engine;
using Kelu::Common::Master;

namespace {

struct DurationCase {
    // A plain function pointer, so one table can hold the different converters, all of which take
    // an int and return text.
    std::string (*format)(int);
    int value;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, WritesTheDurationInItsStyle) {
    EXPECT_EQ(GetParam().format(GetParam().value), GetParam().text);
}

// 3725 s is 1 h 2 min 5 s and 90061 s is one of each unit from days to seconds. ConvertSecond2
// shows minutes and seconds only, so the hour is absent from its "02:05". ConvertMinute counts in
// minutes and leaves out parts that are zero: 1500 = 1440 + 60 gives "1d 1h", and 1441 gives "1d
// 1m".
INSTANTIATE_TEST_SUITE_P(
    Master, DurationTextTest,
    ::testing::Values(
        DurationCase{Master::ConvertSecond, 5, "05"}, DurationCase{Master::ConvertSecond, 75, "01:15"},
        DurationCase{Master::ConvertSecond, 3725, "01:02:05"},
        DurationCase{Master::ConvertSecond, 90061, "1d 01:01:01"},
        DurationCase{Master::ConvertSecond2, 3725, "02:05"},
        DurationCase{Master::ConvertSecondWithPara, 45, "45s"},
        DurationCase{Master::ConvertSecondWithPara, 75, "01m 15s"},
        DurationCase{Master::ConvertSecondWithPara, 3725, "01h 02m 05s"},
        // From a day on the days lead in the same style rather than being dropped.
        DurationCase{Master::ConvertSecondWithPara, 90061, "1d 01h 01m 01s"},
        DurationCase{Master::ConvertMinute, 45, "45m"}, DurationCase{Master::ConvertMinute, 90, "1h 30m"},
        DurationCase{Master::ConvertMinute, 120, "2h"}, DurationCase{Master::ConvertMinute, 1500, "1d 1h"},
        DurationCase{Master::ConvertMinute, 1441, "1d 1m"},
        // A negative duration is written by its size.
        DurationCase{Master::ConvertSecond, -75, "01:15"},
        DurationCase{Master::ConvertSecondWithPara, -45, "45s"},
        DurationCase{Master::ConvertMinute, -90, "1h 30m"}));

class UtilitiesTest : public uitest::UiTest {};

TEST_F(UtilitiesTest, SetPivotKeepsTheRectangleWhereItWas) {
    OverlayCanvas();
    auto* rect = Element("Box", GameObject::Find("Canvas")->GetTransform(), {0, 0}, {100, 50});
    const auto before = rect->GetWorldCorners();
    const Vector3 local = rect->LocalPosition();
    Master::SetPivot(*rect, {0, 0});
    // The pivot goes from the centre to the lower-left corner, so the position moves by half of
    // 100 x 50 while the corners stay put.
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, local.x - 50);
    EXPECT_FLOAT_EQ(rect->LocalPosition().y, local.y - 25);
    const auto after = rect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
    }
}

TEST_F(UtilitiesTest, CanvasLookupsTakeTheNearestAndTheOutermostActiveCanvas) {
    Canvas* outer = OverlayCanvas("Outer");
    auto* middle = Element("Middle", outer->GetTransform());
    Canvas* inner = middle->GetGameObject()->AddComponent<Canvas>();
    auto* leaf = ImageAt("Leaf", middle);
    EXPECT_EQ(Master::GetNearestCanvas(*leaf), inner);
    EXPECT_EQ(Master::GetTopmostCanvas(*leaf), outer);
    // The component is switched off but its object stays active, so the lookup has to test the
    // canvas itself and go on to the next one up.
    inner->SetEnabled(false);
    EXPECT_EQ(Master::GetNearestCanvas(*leaf), outer);
    auto* loose = GameObject::CreateUI("Loose")->AddComponent<Image>();
    EXPECT_EQ(Master::GetTopmostCanvas(*loose), nullptr);
}

TEST_F(UtilitiesTest, SearchesByNameAndTypeIncludeInactiveObjects) {
    auto* root = GameObject::CreateUI("Root");
    auto* hidden = GameObject::Create("Hidden", root->GetTransform());
    hidden->SetActive(false);
    auto* target = GameObject::Create("Target", hidden->GetTransform());
    target->AddComponent<Image>();
    root->AddComponent<Image>();
    EXPECT_EQ(Master::GetChildByName(*root, "Target"), target);
    EXPECT_EQ(Master::GetChildByName(*root, "Root"), root);
    // Part of a name is no match.
    EXPECT_EQ(Master::GetChildByName(*root, "Targe"), nullptr);
    // One image sits on the active root, the other below the inactive object.
    EXPECT_EQ(Master::FindAllObjectsOfType<Image>().size(), 2u);
    EXPECT_EQ(Master::ColorRichText("Hi", "FF0000"), "<color=#FF0000>Hi</color>");
}

TEST_F(UtilitiesTest, ScreenRatioAndAnchorSpan) {
    EXPECT_FLOAT_EQ(ScreenUtils::GetRateMutiply(), 1.0f);
    Screen::SetResolution(1080, 2400);
    // 2400 / 1080 is 2.222, which is 1.25 times 16 / 9.
    EXPECT_NEAR(ScreenUtils::GetRateMutiply(), 1.25f, 1e-5);
    EXPECT_TRUE(Master::IsPortrait());
    auto* rect = Element("Half", OverlayCanvas()->GetTransform());
    rect->SetAnchorMin({0, 0.25f});
    rect->SetAnchorMax({0.5f, 0.75f});
    // The anchors span half of each axis: 0.5 * 1080 = 540 and 0.5 * 2400 = 1200.
    EXPECT_EQ(ScreenUtils::GetRectSizeDelta(*rect), Vector2(540, 1200));
}

TEST_F(UtilitiesTest, LowestChildFollowsTheLastActiveChildAtEachLevel) {
    auto* root = GameObject::Create("Root");
    // With no children, the starting object is its own answer.
    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(root), root->GetTransform());
    auto* a = GameObject::Create("A", root->GetTransform());
    auto* b = GameObject::Create("B", root->GetTransform());
    // C comes last among the children, so the walk would end here if inactive ones counted.
    GameObject::Create("C", root->GetTransform())->SetActive(false);
    auto* a1 = GameObject::Create("A1", a->GetTransform());
    GameObject::Create("B1", b->GetTransform())->SetActive(false);
    // B is the last active child of the root; B offers no active child, so the walk stops at B.
    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(root), b->GetTransform());
    // A is now the last active child, and the walk goes on down to its child A1.
    b->SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetLowestChild(root), a1->GetTransform());
}

TEST_F(UtilitiesTest, ComponentSearchUpTheParentsFindsTheNearestFirst) {
    auto* root = GameObject::CreateUI("Root");
    auto* child = GameObject::Create("Child", root->GetTransform());
    Image* rootImage = root->AddComponent<Image>();
    Image* found = nullptr;
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentAllParent(child, found));
    EXPECT_EQ(found, rootImage);
    // The search starts at the object itself, so its own image now hides the parent's.
    Image* own = child->AddComponent<Image>();
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentAllParent(child, found));
    EXPECT_EQ(found, own);
    Button* none = nullptr;
    EXPECT_FALSE(SceneObjectExtensions::TryGetComponentAllParent(child, none));
    EXPECT_FALSE(SceneObjectExtensions::IsTemplate(child));
    EXPECT_THROW(SceneObjectExtensions::GetLowestChild(nullptr), ArgumentException);
}

// Adds nothing of its own: it is just a component for the delayed calls to run on.
class Host : public Behaviour {};

TEST_F(UtilitiesTest, DelayCallWaitsInRealTimeByDefaultAndEndsWithItsHost) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // The calls add 1, 10 and 100, so the sum tells which of them ran.
    int calls = 0;
    // With game time stopped, only the wait that uses real time can end.
    Time::SetTimeScale(0);
    HostExtensions::DelayCall(*host, 0.5f, [&] { ++calls; });
    HostExtensions::DelayCall(
        *host, 0.5f, [&] { calls += 10; }, false);
    Frames(40);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1);
    HostExtensions::DelayCall(*host, 0.5f, [&] { calls += 100; });
    // Two waits are pending here, the one in game time and the new one. The sum staying at 1 shows
    // that both end with the host, although game time runs again.
    host->GetGameObject()->SetActive(false);
    Frames(40);
    EXPECT_EQ(calls, 1);
}

} // namespace
