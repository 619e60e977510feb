/*
 * Checks the item records kept in the player's save data, using the manager that looks them up and
 * unlocks them. The test helpers read and fill the very list the manager works on, so a test can
 * compare record pointers and list sizes directly. Looking up a record may add one, while asking
 * whether an item is unlocked must not. A change outlives a restart only if a pause came between
 * the two.
 */
#include "game/core/items/ItemStateManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using Kelu::BinaryData::DataManager;

namespace {

class ItemStateManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
    }
    static std::vector<std::shared_ptr<ItemStateData>>& List() {
        return DataManager::Instance().LocalData().UnlockedItems();
    }
    static ItemStateManager& States() { return *ItemStateManager::Instance(); }
    // Appends a record straight to the saved list without going through the manager, so a test can
    // start from a flag of its choice. It does not look for an existing record with the same id.
    static void Hold(const std::string& id, bool unlocked) {
        auto state = std::make_shared<ItemStateData>(id);
        state->IsUnlocked = unlocked;
        List().push_back(state);
    }
};

TEST_F(ItemStateManagerTest, AMissingRecordIsAddedLockedOnceAndThenHandedOutAgain) {
    Hold("hat-1", true);
    auto first = States().GetItemStateData("hair-501");
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List().back(), first);
    EXPECT_EQ(first->ItemId, "hair-501");
    EXPECT_FALSE(first->IsUnlocked);

    EXPECT_EQ(States().GetItemStateData("hair-501"), first);
    // The record that was put in by hand is returned as the same object, so a lookup shares the
    // list's record instead of copying it.
    EXPECT_EQ(States().GetItemStateData("hat-1"), List().front());
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(ItemStateManagerTest, AskingWhetherAnItemIsUnlockedAddsNothing) {
    Hold("hat-1", false);
    Hold("hat-2", true);
    EXPECT_FALSE(States().IsUnlocked("hat-1"));
    EXPECT_FALSE(States().IsUnlocked("hat-3"));
    // Ids are matched with case: the unlocked "hat-2" is not found under "HAT-2".
    EXPECT_FALSE(States().IsUnlocked("HAT-2"));
    EXPECT_TRUE(States().IsUnlocked("hat-2"));
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(ItemStateManagerTest, UnlockFlipsTheRecordThatWasHandedOutOrAddsAnUnlockedOne) {
    auto held = States().GetItemStateData("shirt-501");
    States().Unlock("shirt-501");
    EXPECT_TRUE(held->IsUnlocked);
    EXPECT_EQ(List().size(), 1u);

    States().Unlock("bag-1");
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List().back()->ItemId, "bag-1");
    EXPECT_TRUE(List().back()->IsUnlocked);
    EXPECT_TRUE(States().IsUnlocked("bag-1"));
}

TEST_F(ItemStateManagerTest, UnlocksReachTheSaveFileWithTheNextPauseOnly) {
    States().GetItemStateData("shirt-501");
    States().Unlock("bag-1");
    // Plays closing and reopening the game. The data path is set again right after the reset,
    // before List() is next read, so the new run loads from this test's folder.
    auto restart = [this] {
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath(dataDir.string());
    };
    // No pause came before this restart, so the locked record and the unlock are both lost.
    restart();
    EXPECT_TRUE(List().empty());

    States().Unlock("bag-1");
    States().GetItemStateData("shirt-501");
    engine::Engine::SimulatePause(true);
    restart();
    ASSERT_EQ(List().size(), 2u);
    EXPECT_TRUE(States().IsUnlocked("bag-1"));
    EXPECT_FALSE(States().IsUnlocked("shirt-501"));
    // The order of the list is kept as well: "bag-1" was added first, so "shirt-501" comes back at
    // index 1.
    EXPECT_EQ(List()[1]->ItemId, "shirt-501");
}

} // namespace
