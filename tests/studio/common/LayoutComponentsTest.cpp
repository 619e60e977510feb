/*
 * Lays out small UI trees on a canvas and checks the sizes and anchors that three components give
 * them. Grid builds a content element with its cards under a 1000 by 1400 viewport, while the
 * other tests build their own elements. The grid and ratio components are set up first and then
 * run by an explicit call; SafeArea acts without one.
 */
#include "engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "studio/common/GridControlSize.h"
#include "studio/common/KeepRatio.h"
#include "studio/common/SafeArea.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LayoutComponentsTest : public uitest::UiTest {
protected:
    GridControlSize* Grid(int items) {
        Canvas* canvas = OverlayCanvas();
        viewport = Element("Viewport", canvas->GetTransform(), {}, {1000, 1400});
        auto* content = Element("Content", viewport);
        auto* grid = content->GetGameObject()->AddComponent<GridControlSize>();
        grid->mainParent = viewport;
        grid->numberOfItemInRow = 3;
        grid->heightItem = 300;
        grid->widthItem = 280;
        grid->spaceOfRow = 40;
        grid->topDistance = 30;
        grid->botDistance = 20;
        grid->isAlignmentCenter = true;
        for (int i = 0; i < items; ++i)
            cards.push_back(Element("Card" + std::to_string(i), content, {}, {280, 300}));
        return grid;
    }
    RectTransform* viewport = nullptr;
    std::vector<RectTransform*> cards;
};

// The hidden card leaves seven, in rows of 3, 3 and 1. The first anchor is 140/1000, half a
// 280-wide card, so its left edge meets the viewport's. Rows are 300 + 40 = 340 apart, which puts
// the first at -180 and the second at -520. The lone last card is centred at 0.5, and the height
// is 900 + 80 + 50 = 1030.
TEST_F(LayoutComponentsTest, GridFillsRowsAndCentresTheLastOne) {
    GridControlSize* grid = Grid(8);
    cards[3]->GetGameObject()->SetActive(false); // skipped, takes no place
    grid->ResetAllItems();
    const float step = grid->anchorsSpace;
    const float left = grid->anchorsLeft;
    EXPECT_FLOAT_EQ(left, 140.0f / 1000.0f);
    std::vector<RectTransform*> active;
    for (auto* c : cards)
        if (c->GetGameObject()->ActiveSelf()) active.push_back(c);
    ASSERT_EQ(active.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(active[i]->AnchorMin().x, left + step * static_cast<float>(i % 3)) << i;
        EXPECT_FLOAT_EQ(active[i]->AnchoredPosition().y, -150.0f - 340.0f * static_cast<float>(i / 3) - 30)
            << i;
    }
    EXPECT_FLOAT_EQ(active[6]->AnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(grid->RectTrans()->SizeDelta().y, 3 * 300 + 2 * 40 + 30 + 20);
}

TEST_F(LayoutComponentsTest, GridWithoutActiveItemsShrinksAndABadCountLaysOutNothing) {
    GridControlSize* grid = Grid(2);
    for (auto* c : cards)
        c->GetGameObject()->SetActive(false);
    grid->ResetAllItems();
    EXPECT_EQ(grid->RectTrans()->SizeDelta(), Vector2(0, 0));

    cards[0]->GetGameObject()->SetActive(true);
    // A distinctive anchor: finding it unchanged shows that a count of zero stops the layout
    // before any card is moved.
    cards[0]->SetAnchorMin({0.3f, 0.3f});
    grid->numberOfItemInRow = 0;
    grid->ResetAllItems();
    EXPECT_EQ(cards[0]->AnchorMin(), Vector2(0.3f, 0.3f));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[GridControlSize] 'Content' has 0 items per row"));
}

// Fitting 16:9 into a 1000 by 1000 sample is limited by width, and 1000 * 9 / 16 = 562.5. Covering
// it is limited by height, and 1000 * 16 / 9 is about 1777.8.
TEST_F(LayoutComponentsTest, KeepRatioFitsOrCoversTheSample) {
    Canvas* canvas = OverlayCanvas();
    auto* sample = Element("Sample", canvas->GetTransform(), {}, {1000, 1000});
    auto* fit =
        Element("Fit", canvas->GetTransform())->GetGameObject()->AddComponent<Kelu::Common::KeepRatio>();
    fit->sampleRect = sample;
    fit->size = {16, 9};
    fit->mode = Kelu::Common::KeepRatio::Mode::FullObject;
    fit->Resize();
    EXPECT_EQ(fit->RectTrans()->SizeDelta(), Vector2(1000, 562.5f));
    fit->mode = Kelu::Common::KeepRatio::Mode::FullSample;
    fit->Resize();
    EXPECT_NEAR(fit->RectTrans()->SizeDelta().x, 16000.0f / 9.0f, 1e-2);
    EXPECT_FLOAT_EQ(fit->RectTrans()->SizeDelta().y, 1000);
    EXPECT_EQ(fit->RectTrans()->AnchorMin(), Vector2(0.5f, 0.5f));
}

TEST_F(LayoutComponentsTest, SafeAreaMovesTheAnchorsOfTheSidesItIsToldTo) {
    Screen::SetSafeArea({0, 100, 1080, 1700});
    Canvas* canvas = OverlayCanvas();
    auto* panel = Element("Panel", canvas->GetTransform());
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // The panel stays inactive until applyTop is off, because the anchors are applied on
    // activation. The safe area ends at 1800 of 1920, so the top would otherwise move too.
    panel->GetGameObject()->SetActive(false);
    auto* safe = panel->GetGameObject()->AddComponent<Kelu::Common::SafeArea>();
    safe->applyTop = false;
    panel->GetGameObject()->SetActive(true);
    EXPECT_NEAR(panel->AnchorMin().y, 100.0f / 1920.0f, 1e-6);
    EXPECT_FLOAT_EQ(panel->AnchorMax().y, 1.0f);

    auto* plain = GameObject::Create("Plain");
    plain->AddComponent<Kelu::Common::SafeArea>();
    Frames(1);
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"));
}

} // namespace
