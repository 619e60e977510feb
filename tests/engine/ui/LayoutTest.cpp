#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float Eps = 1e-3f;

class LayoutTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = OverlayCanvas()->GetRectTransform();
    }
    // A child's left and top edges measured from its parent's top-left corner (top downwards).
    static Vector2 TopLeftOf(RectTransform* child) {
        auto* parent = static_cast<RectTransform*>(child->Parent());
        engine::Rect p = parent->Rect(), r = child->Rect();
        return {child->LocalPosition().x + r.xMin() - p.xMin(),
                p.yMax() - (child->LocalPosition().y + r.yMax())};
    }
    static RectTransform* Tab(RectTransform* strip, const std::string& name, float preferredWidth) {
        RectTransform* tab = Element(name, strip);
        tab->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(preferredWidth);
        return tab;
    }

    RectTransform* root = nullptr;
};

TEST_F(LayoutTest, ARowSkipsInactiveAndIgnoredChildrenInSiblingOrder) {
    RectTransform* strip = Element("Strip", root, {}, {1000, 200});
    auto* row = strip->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 20, 5, 5});
    row->SetSpacing(15);
    row->SetChildForceExpandWidth(false);
    RectTransform* a = Tab(strip, "A", 200);
    RectTransform* hidden = Tab(strip, "Hidden", 500);
    hidden->GetGameObject()->SetActive(false);
    RectTransform* c = Tab(strip, "C", 170);
    RectTransform* ignored = Tab(strip, "Ignored", 300);
    ignored->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    ignored->SetAnchoredPosition({-400, 0});

    LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_NEAR(TopLeftOf(a).x, 10, Eps);
    EXPECT_NEAR(a->Rect().width, 200, Eps);
    EXPECT_NEAR(TopLeftOf(c).x, 10 + 200 + 15, Eps);
    EXPECT_NEAR(c->Rect().width, 170, Eps);
    EXPECT_NEAR(TopLeftOf(c).y, 5, Eps);
    EXPECT_NEAR(c->Rect().height, 190, Eps) << "forced to fill the height inside the padding";
    EXPECT_EQ(ignored->AnchoredPosition(), Vector2(-400, 0)) << "an ignored child stays where it was put";

    // The width the wardrobe gives its tab strip: padding, widths and the spacing between them.
    EXPECT_NEAR(row->SizesAlong(0).preferred, 10 + 20 + 200 + 170 + 15, Eps);

    c->SetSiblingIndex(0);
    LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_NEAR(TopLeftOf(c).x, 10, Eps);
    EXPECT_NEAR(TopLeftOf(a).x, 10 + 170 + 15, Eps);
}

TEST_F(LayoutTest, GroupsLayOutAgainBeforeEveryFrameIsDrawn) {
    RectTransform* strip = Element("Strip", root, {}, {1000, 200});
    strip->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
    RectTransform* a = Tab(strip, "A", 170);
    RectTransform* b = Tab(strip, "B", 170);
    Frames(1);
    EXPECT_NEAR(TopLeftOf(b).x, 170, Eps);

    // What a tween of the preferred width does each frame.
    a->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(200);
    Frames(1);
    EXPECT_NEAR(a->Rect().width, 200, Eps);
    EXPECT_NEAR(TopLeftOf(b).x, 200, Eps);
}

TEST_F(LayoutTest, AColumnCanCentreChildrenItDoesNotSize) {
    RectTransform* column = Element("Column", root, {}, {400, 600});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(20);
    RectTransform* first = Element("First", column, {}, {100, 100});
    RectTransform* second = Element("Second", column, {}, {200, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // 200 of content in 600: 200 above it.
    EXPECT_NEAR(TopLeftOf(first).y, 200, Eps);
    EXPECT_NEAR(TopLeftOf(first).x, 150, Eps);
    EXPECT_NEAR(TopLeftOf(second).y, 200 + 100 + 20, Eps);
    EXPECT_NEAR(TopLeftOf(second).x, 100, Eps);
    EXPECT_EQ(second->SizeDelta(), Vector2(200, 80));
}

TEST_F(LayoutTest, AGridFillsRowsInSiblingOrderAndSkipsInactiveCells) {
    RectTransform* content = Element("Content", root, {}, {320, 100});
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetPadding({0, 0, 20, 30});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i)
        cells.push_back(Element("Cell" + std::to_string(i), content, {}, {10, 10}));
    cells[1]->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // Seven active cells, three to a row.
    const Vector2 expected[] = {{0, 20},  {},         {110, 20},  {220, 20},
                                {0, 130}, {110, 130}, {220, 130}, {0, 240}};
    for (int i : {0, 2, 3, 4, 5, 6, 7}) {
        EXPECT_NEAR(TopLeftOf(cells[static_cast<size_t>(i)]).x, expected[i].x, Eps) << "cell " << i;
        EXPECT_NEAR(TopLeftOf(cells[static_cast<size_t>(i)]).y, expected[i].y, Eps) << "cell " << i;
        EXPECT_EQ(cells[static_cast<size_t>(i)]->SizeDelta(), Vector2(100, 100));
    }
    EXPECT_EQ(cells[1]->SizeDelta(), Vector2(10, 10));
    // Height for three rows: paddings, three cells, two gaps.
    EXPECT_NEAR(grid->SizesAlong(1).preferred, 20 + 30 + 3 * 100 + 2 * 10, Eps);

    content->SetSizeDelta({50, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_NEAR(TopLeftOf(cells[2]).x, 0, Eps) << "narrower than a cell: one column";
    EXPECT_NEAR(TopLeftOf(cells[2]).y, 130, Eps);
}

} // namespace
