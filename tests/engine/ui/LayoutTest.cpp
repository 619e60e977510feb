/*
 * Checks where layout groups put their children and when they do the work. Some tests force a
 * rebuild and compare edges with sums worked out by hand; others run a frame and rely on the
 * layout that comes before drawing. Rows and columns that count their SetLayout calls show that a
 * change costs one layout and an idle frame none. Placement takes a snapshot of the scene, so the
 * layout done in a frame can be held against a forced full one.
 */
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float Eps = 1e-3f;

// A row that counts its layouts.
class CountingRow : public HorizontalLayoutGroup {
public:
    int layouts = 0;
    // Counts first and then hands on, so the row still lays out as usual and the tests see real
    // positions.
    void SetLayout() override {
        ++layouts;
        HorizontalLayoutGroup::SetLayout();
    }
};

class CountingColumn : public VerticalLayoutGroup {
public:
    int layouts = 0;
    void SetLayout() override {
        ++layouts;
        VerticalLayoutGroup::SetLayout();
    }
};

class LayoutTest : public uitest::UiTest {
protected:
    // Also called by hand from the table of changes, once per case, so it must give a usable new
    // canvas each time.
    void SetUp() override {
        UiTest::SetUp();
        root = OverlayCanvas()->GetRectTransform();
    }
    // A child's left and top edges measured from its parent's top-left corner (top downwards).
    static Vector2 TopLeftOf(RectTransform* child) {
        // The cast is unchecked: the child must have a parent, and that parent must be a UI
        // element.
        auto* parent = static_cast<RectTransform*>(child->Parent());
        // A Rect is measured from its own pivot, so the child's edge is its local position plus
        // its rectangle's edge. With centred pivots, a 200 wide child at x -390 in a 1000 wide
        // strip gives -390 - 100 + 500 = 10. The y axis points up, so the child's top is
        // subtracted from the parent's top.
        engine::Rect p = parent->Rect(), r = child->Rect();
        return {child->LocalPosition().x + r.xMin() - p.xMin(),
                p.yMax() - (child->LocalPosition().y + r.yMax())};
    }
    // Makes a child that asks for a width and leaves its height to the row.
    static RectTransform* Tab(RectTransform* strip, const std::string& name, float preferredWidth) {
        RectTransform* tab = Element(name, strip);
        tab->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(preferredWidth);
        return tab;
    }

public:
    // Public so that the cases' lambdas can change the scene.
    RectTransform* root = nullptr;
    RectTransform* holder = nullptr;
    RectTransform* strip = nullptr;
    CountingRow* row = nullptr;
};

// Where every element under the canvas is and how big, to hold a frame's layout against a full one.
std::vector<std::pair<Vector3, engine::Rect>> Placement(RectTransform* canvasRect) {
    // The list follows the order of the walk, so two snapshots are equal only if they hold the
    // same number of elements with equal values in the same order.
    std::vector<std::pair<Vector3, engine::Rect>> out;
    canvasRect->GetGameObject()->Visit([&](GameObject& go) {
        auto* rt = static_cast<RectTransform*>(go.GetTransform());
        out.emplace_back(rt->LocalPosition(), rt->Rect());
        return true;
    });
    return out;
}

std::shared_ptr<Sprite> SpriteOfSize(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    return Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                          {0.5f, 0.5f});
}

TEST_F(LayoutTest, ARowSkipsInactiveAndIgnoredChildrenInSiblingOrder) {
    RectTransform* strip = Element("Strip", root, {}, {1000, 200});
    auto* row = strip->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: A starts at x 10, and the height left inside is 200 -
    // 5 - 5 = 190.
    row->SetPadding({10, 20, 5, 5});
    row->SetSpacing(15);
    // The content needs 415 of 1000; with expansion on, the spare 585 would widen the children
    // past their preferred widths.
    row->SetChildForceExpandWidth(false);
    RectTransform* a = Tab(strip, "A", 200);
    RectTransform* hidden = Tab(strip, "Hidden", 500);
    // If this child were counted, C would start 500 + 15 further right.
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
    // Without spacing or padding B starts where A ends, so its x is A's width.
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
    // With control and expansion off, the group may place the children but not resize them.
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
    // Across the column each child is centred by itself: (400 - 100) / 2 = 150 and (400 - 200) / 2
    // = 100.
    EXPECT_NEAR(TopLeftOf(first).x, 150, Eps);
    EXPECT_NEAR(TopLeftOf(second).y, 200 + 100 + 20, Eps);
    EXPECT_NEAR(TopLeftOf(second).x, 100, Eps);
    EXPECT_EQ(second->SizeDelta(), Vector2(200, 80));
}

TEST_F(LayoutTest, AGridFillsRowsInSiblingOrderAndSkipsInactiveCells) {
    // A width of 320 holds exactly three cells and two gaps, 3 * 100 + 2 * 10.
    RectTransform* content = Element("Content", root, {}, {320, 100});
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetPadding({0, 0, 20, 30});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i)
        cells.push_back(Element("Cell" + std::to_string(i), content, {}, {10, 10}));
    // The inactive cell leaves no hole: cell 2 takes the second place, at x 110.
    cells[1]->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // Seven active cells, three to a row.
    const Vector2 expected[] = {{0, 20},  {},         {110, 20},  {220, 20},
                                {0, 130}, {110, 130}, {220, 130}, {0, 240}};
    // Index 1 is left out; its empty entry keeps the table's indices equal to the cells'.
    for (int i : {0, 2, 3, 4, 5, 6, 7}) {
        EXPECT_NEAR(TopLeftOf(cells[static_cast<size_t>(i)]).x, expected[i].x, Eps) << "cell " << i;
        EXPECT_NEAR(TopLeftOf(cells[static_cast<size_t>(i)]).y, expected[i].y, Eps) << "cell " << i;
        EXPECT_EQ(cells[static_cast<size_t>(i)]->SizeDelta(), Vector2(100, 100));
    }
    EXPECT_EQ(cells[1]->SizeDelta(), Vector2(10, 10));
    // Height for three rows: paddings, three cells, two gaps.
    EXPECT_NEAR(grid->SizesAlong(1).preferred, 20 + 30 + 3 * 100 + 2 * 10, Eps);

    // Even with less room than one cell the grid keeps a column, and cell 2, the second active
    // one, drops to the second row at 20 + 100 + 10 = 130.
    content->SetSizeDelta({50, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_NEAR(TopLeftOf(cells[2]).x, 0, Eps) << "narrower than a cell: one column";
    EXPECT_NEAR(TopLeftOf(cells[2]).y, 130, Eps);
}

// A group lays out again in the frame of any change it depends on, before the frame is drawn, and
// then stands exactly where a full layout would put it.
TEST_F(LayoutTest, EachKindOfChangeLaysTheGroupOutInTheSameFrame) {
    struct Case {
        const char* name;
        // Runs before the first frame to set up what the change needs; may be null.
        std::function<void(LayoutTest&)> prepare;
        // Runs after the first snapshot, so whatever differs one frame later comes from it.
        std::function<void(LayoutTest&)> change;
        bool movesSomething = true; // else it puts back what the change moved
    };
    // Tabs A, B and C are children 0 to 2; a child that prepare adds comes last, as 3, unless it
    // is moved to the front.
    auto tab = [](LayoutTest& t, int i) { return t.strip->GetChild(i); };
    const Case cases[] = {
        {"a child made", nullptr, [](LayoutTest& t) { Tab(t.strip, "D", 100)->SetSiblingIndex(0); }},
        {"a child destroyed", nullptr, [&](LayoutTest& t) { Object::Destroy(tab(t, 0)->GetGameObject()); }},
        {"a child switched off", nullptr,
         [&](LayoutTest& t) { tab(t, 0)->GetGameObject()->SetActive(false); }},
        {"a child switched on", [&](LayoutTest& t) { tab(t, 0)->GetGameObject()->SetActive(false); },
         [&](LayoutTest& t) { tab(t, 0)->GetGameObject()->SetActive(true); }},
        {"a bare child made", [](LayoutTest& t) { t.row->SetChildControlWidth(false); },
         [](LayoutTest& t) { Element("Bare", t.strip)->SetSiblingIndex(0); }},
        {"a bare child switched off",
         [](LayoutTest& t) {
             // With width control off the row goes by the children's own widths, so a child
             // without a layout element still takes room and pushes the others along.
             t.row->SetChildControlWidth(false);
             Element("Bare", t.strip)->SetSiblingIndex(0);
         },
         [&](LayoutTest& t) { tab(t, 0)->GetGameObject()->SetActive(false); }},
        {"a bare child destroyed",
         [](LayoutTest& t) {
             t.row->SetChildControlWidth(false);
             Element("Bare", t.strip)->SetSiblingIndex(0);
         },
         [&](LayoutTest& t) { Object::Destroy(tab(t, 0)->GetGameObject()); }},
        {"a child reordered", nullptr, [&](LayoutTest& t) { tab(t, 2)->SetSiblingIndex(0); }},
        {"a child moved out", nullptr, [&](LayoutTest& t) { tab(t, 0)->SetParent(t.root); }},
        {"a child moved by hand", nullptr,
         [&](LayoutTest& t) {
             // The row owns this position and puts it back, so the layout runs but the two
             // snapshots are equal.
             static_cast<RectTransform*>(tab(t, 1))->SetAnchoredPosition({-300, 40});
         },
         false},
        {"a child the row does not size resized", [](LayoutTest& t) { t.row->SetChildControlWidth(false); },
         [&](LayoutTest& t) {
             static_cast<RectTransform*>(tab(t, 0))->SetSizeDelta({300, 50});
         }},
        {"a child's preferred width", nullptr,
         [&](LayoutTest& t) {
             // 170 becomes 250, which moves B and C 80 to the right.
             tab(t, 0)->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(250);
         }},
        {"a child left out", nullptr,
         [&](LayoutTest& t) {
             tab(t, 0)->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
         }},
        {"a child's layout element disabled", nullptr,
         [&](LayoutTest& t) {
             tab(t, 0)->GetGameObject()->GetComponent<LayoutElement>()->SetEnabled(false);
         }},
        {"a child's layout element destroyed", nullptr,
         [&](LayoutTest& t) { Object::Destroy(tab(t, 0)->GetGameObject()->GetComponent<LayoutElement>()); }},
        {"a child's sprite", [](LayoutTest& t) { ImageAt("Icon", t.strip)->SetSprite(SpriteOfSize(40, 40)); },
         [&](LayoutTest& t) {
             // Child 3 is the icon; the wider sprite changes the width the image asks for from 40
             // to 90.
             tab(t, 3)->GetGameObject()->GetComponent<Image>()->SetSprite(SpriteOfSize(90, 40));
         }},
        {"a child's label",
         [](LayoutTest& t) {
             Element("Label", t.strip)->GetGameObject()->AddComponent<Text>()->SetText("ab");
         },
         [&](LayoutTest& t) { tab(t, 3)->GetGameObject()->GetComponent<Text>()->SetText("a longer label"); }},
        {"the padding", nullptr,
         [](LayoutTest& t) {
             t.row->SetPadding({40, 0, 10, 0});
         }},
        {"the spacing", nullptr, [](LayoutTest& t) { t.row->SetSpacing(30); }},
        {"the alignment", nullptr, [](LayoutTest& t) { t.row->SetChildAlignment(TextAnchor::LowerRight); }},
        {"the row's own rectangle", nullptr,
         [](LayoutTest& t) {
             // The width stays and the height grows from 200 to 300, so the children must stretch
             // with it.
             t.strip->SetSizeDelta({1000, 300});
         }},
        {"the rectangle the row stretches over",
         [](LayoutTest& t) {
             // Stretched with no size of its own, the strip follows the holder, so the change
             // below does not touch the strip itself.
             t.strip->SetAnchorMin({0, 0});
             t.strip->SetAnchorMax({1, 1});
             t.strip->SetSizeDelta({});
         },
         [](LayoutTest& t) {
             t.holder->SetSizeDelta({1000, 400});
         }},
    };
    for (const Case& c : cases) {
        // Each case builds its own scene, inside the SetUp and TearDown that the test framework
        // already runs around the test, so both must bear being called again.
        SetUp();
        holder = Element("Holder", root, {}, {1000, 200});
        strip = Element("Strip", holder, {}, {1000, 200});
        row = strip->GetGameObject()->AddComponent<CountingRow>();
        row->SetChildForceExpandWidth(false);
        Tab(strip, "A", 170);
        Tab(strip, "B", 120);
        Tab(strip, "C", 200);
        if (c.prepare) c.prepare(*this);
        // Settles the new scene, so that the count and the snapshot start from a finished layout.
        Frames(1);
        auto before = Placement(root);
        int layouts = row->layouts;
        c.change(*this);
        Frames(1);
        // Exactly one more: none would mean a missed change, two would mean work done twice in the
        // frame.
        EXPECT_EQ(row->layouts, layouts + 1) << c.name;
        auto afterFrame = Placement(root);
        if (c.movesSomething)
            EXPECT_NE(afterFrame, before) << c.name << ": the case changes nothing";
        else
            EXPECT_EQ(afterFrame, before) << c.name << ": not put back";
        // The frame's snapshot has to be taken before this, as the forced rebuild would hide a
        // wrong place.
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        EXPECT_EQ(afterFrame, Placement(root)) << c.name << ": the frame's layout is not the full one";
        TearDown();
    }
}

TEST_F(LayoutTest, AFrameWithNoChangeDoesNoLayoutWork) {
    RectTransform* column = Element("Column", root, {}, {600, 800});
    auto* outer = column->GetGameObject()->AddComponent<CountingColumn>();
    RectTransform* strip = Element("Strip", column);
    auto* inner = strip->GetGameObject()->AddComponent<CountingRow>();
    Tab(strip, "A", 170);
    RectTransform* aside = ImageAt("Aside", root, {0, 0}, {50, 50})->GetRectTransform();
    Frames(1);
    ASSERT_EQ(outer->layouts, 1);
    ASSERT_EQ(inner->layouts, 1);

    Frames(10);
    Tap(ScreenCentre(aside));
    aside->SetAnchoredPosition({200, 0});
    strip->SetAnchoredPosition(strip->AnchoredPosition()); // the same value again
    Frames(1);
    EXPECT_EQ(outer->layouts, 1) << "frames, a tap and a change outside the groups";
    EXPECT_EQ(inner->layouts, 1);
    EXPECT_FALSE(outer->IsLayoutDirty());

    // Switched off, a group waits; switched on, it lays out again.
    column->GetGameObject()->SetActive(false);
    // The change is made while the column is off, so it has to be remembered until the column is
    // on again.
    Tab(strip, "B", 170);
    Frames(2);
    EXPECT_EQ(inner->layouts, 1);
    column->GetGameObject()->SetActive(true);
    // Two frames but one more layout: one frame does the work and the other finds nothing to do.
    Frames(2);
    EXPECT_EQ(outer->layouts, 2);
    EXPECT_EQ(inner->layouts, 2);
}

// A change deep inside settles through every group above it in the frame of the change, parents
// first, as a pass over every group would; a group the change only moves is not laid out again.
TEST_F(LayoutTest, NestedGroupsSettleInTheFrameOfTheChange) {
    RectTransform* column = Element("Column", root, {}, {600, 800});
    auto* outer = column->GetGameObject()->AddComponent<CountingColumn>();
    // Without expansion each row is as high as its tallest tab, so a taller tab must reach the
    // column.
    outer->SetChildForceExpandHeight(false);
    outer->SetSpacing(10);
    std::vector<CountingRow*> rows;
    std::vector<RectTransform*> strips;
    for (int r = 0; r < 2; ++r) {
        RectTransform* strip = Element("Row" + std::to_string(r), column);
        auto* row = strip->GetGameObject()->AddComponent<CountingRow>();
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        for (int i = 0; i < 2; ++i)
            Tab(strip, "Tab" + std::to_string(i), 120)
                ->GetGameObject()
                ->GetComponent<LayoutElement>()
                ->SetPreferredHeight(50);
        rows.push_back(row);
        strips.push_back(strip);
    }
    Frames(1);
    EXPECT_NEAR(TopLeftOf(strips[1]).y, 50 + 10, Eps);

    RectTransform* tall = Tab(strips[0], "Tall", 80);
    // 90 beats the 50 of its neighbours, so the first row grows by 40 and the second moves down
    // from 60 to 100.
    tall->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(90);
    Frames(1);
    EXPECT_NEAR(TopLeftOf(tall).x, 240, Eps);
    EXPECT_NEAR(strips[0]->Rect().height, 90, Eps);
    EXPECT_NEAR(TopLeftOf(strips[1]).y, 90 + 10, Eps) << "the column made room in the same frame";
    EXPECT_EQ(outer->layouts, 2);
    EXPECT_EQ(rows[0]->layouts, 2);
    EXPECT_EQ(rows[1]->layouts, 1) << "only moved down";

    auto afterFrame = Placement(root);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_EQ(afterFrame, Placement(root));
}

} // namespace
