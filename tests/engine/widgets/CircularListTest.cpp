/*
 * Builds circles of boxes under one root and checks which box is centred after turns in either
 * direction, after a box is destroyed and when there are no boxes.
 */
#include "engine/widgets/CircularList.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <string>
#include <vector>

using namespace engine;

class CircularListTest : public testsupport::EngineTest {
protected:
    // Boxes showing the given ids, in circle order.
    CircularList* MakeList(const std::vector<int>& ids) {
        // Boxes join in the order of the ids, and the first one added starts out centred.
        auto* root = GameObject::Create("Characters");
        auto* list = root->AddComponent<CircularList>();
        for (int id : ids) {
            auto* box = GameObject::Create("Box" + std::to_string(id), root->GetTransform());
            list->AddBox(box->AddComponent<ListBox>(id));
        }
        return list;
    }
};

// Turns are applied one after another; an empty list checks the starting box.
struct TurnCase {
    std::vector<int> turns;
    int centredId;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.turns.size() << " turns to box " << c.centredId;
}

class CircularListTurns : public CircularListTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CircularListTurns, TheCentredBoxFollowsTheTurnsRoundTheCircle) {
    auto* list = MakeList({0, 1, 2});
    for (int steps : GetParam().turns)
        list->Turn(steps);
    // Stops the test here on null, since the box is dereferenced below.
    ASSERT_NE(list->GetCenteredBox(), nullptr);
    EXPECT_EQ(list->GetCenteredContentId(), GetParam().centredId);
    EXPECT_EQ(list->GetCenteredBox()->ContentId(), GetParam().centredId);
}

// With three boxes the place is the sum of turns modulo 3, kept non-negative: -7 + 9 = 2, and 300
// leaves 0.
INSTANTIATE_TEST_SUITE_P(Swipes, CircularListTurns,
                         ::testing::Values(TurnCase{{}, 0}, TurnCase{{1}, 1}, TurnCase{{1, 1}, 2},
                                           TurnCase{{1, 1, 1}, 0}, // past the last box comes round
                                           TurnCase{{-1}, 2},      // and back past the first
                                           TurnCase{{-7}, 2}, TurnCase{{2, -1}, 1}, TurnCase{{300}, 0}));

TEST_F(CircularListTest, BoxIdsAreWhatTheBoxesShowNotTheirPlaces) {
    auto* list = MakeList({1, 0, 2, 3});
    // Places 0 to 3 show ids 1, 0, 2, 3, so three turns reach place 3.
    list->Turn(3);
    EXPECT_EQ(list->GetCenteredContentId(), 3);
}

TEST_F(CircularListTest, DestroyedBoxesLeaveTheCircle) {
    auto* list = MakeList({0, 1, 2});
    Object::Destroy(list->Boxes()[1]->GetGameObject());
    Frames(1);
    EXPECT_EQ(list->Boxes().size(), 2u);
    // Only ids 0 and 2 remain, so one turn from 0 skips the destroyed box.
    list->Turn(1);
    EXPECT_EQ(list->GetCenteredContentId(), 2);

    auto* empty = MakeList({});
    // An empty circle answers with null and -1, and does not fail.
    EXPECT_EQ(empty->GetCenteredBox(), nullptr);
    EXPECT_EQ(empty->GetCenteredContentId(), -1);
}
