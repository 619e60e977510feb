/*
 * These tests fix the shape and behaviour of a player's saved data: JSON keys and their order, the
 * state left by SetupDefault, coin arithmetic, the rating threshold and what survives a round trip
 * through JsonTool. Whole-object tests start from NewPlayer, change what they need, then inspect
 * members or serialized text. The wallet and rating tests build their small types directly.
 * Renaming or reordering a serialized member shows up here as a failed key comparison.
 */
#include "game/core/data/LocalData.h"

#include "engine/core/Log.h"
#include "studio/common/JsonTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

using Kelu::BinaryData::LocalData;
using Kelu::Common::JsonTool;

namespace {

// Works on ordered_json because it keeps keys in the order they were written. Plain nlohmann::json
// sorts them, which would hide a change of order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

LocalData NewPlayer() {
    LocalData data;
    data.SetupDefault();
    return data;
}

TEST(LocalDataTest, WritesItsMembersUnderTheirKeysInTheirOrder) {
    const auto json = nlohmann::ordered_json::parse(JsonTool::SerializeObject(NewPlayer()));
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"sessionCount", "currencyData", "userData", "settingData",
                                                    "dailyRewardData", "unlockedItems"}));
    EXPECT_EQ(Keys(json["currencyData"]), std::vector<std::string>{"coin"});
    EXPECT_EQ(Keys(json["userData"]),
              (std::vector<std::string>{"CurrentChapter", "CharacterId", "IsNewChapter", "IsRating",
                                        "IsNewContentDesignHouse", "IsCompleteFirtChapter", "PlayStoryCount",
                                        "PlayWorkCount", "StoryDuration", "WorkDuration", "IsSkipChat",
                                        "GiftPvpData", "LobbyItems", "StoryItems"}));
    EXPECT_EQ(Keys(json["userData"]["GiftPvpData"]),
              (std::vector<std::string>{"Id", "countUnlock", "Category"}));
    EXPECT_EQ(Keys(json["userData"]["LobbyItems"][0]), (std::vector<std::string>{"Slot", "Id"}));
    EXPECT_EQ(Keys(json["settingData"]),
              (std::vector<std::string>{"IsMusic", "IsSound", "IsVibrate", "LanguageId"}));
    EXPECT_EQ(Keys(json["dailyRewardData"]), (std::vector<std::string>{"CurrentReward", "CurrentDay"}));

    // A new player's unlock list is empty, so one record is added to have an element whose keys
    // can be read.
    LocalData withItem = NewPlayer();
    withItem.UnlockedItems().push_back(std::make_shared<ItemStateData>("hat-3"));
    const auto items = nlohmann::ordered_json::parse(JsonTool::SerializeObject(withItem))["unlockedItems"];
    EXPECT_EQ(Keys(items[0]), (std::vector<std::string>{"ItemId", "IsUnlocked"}));
}

TEST(LocalDataTest, ANewPlayerWearsTheFourDefaultItemsInTheLobbyAndNothingInTheStory) {
    const LocalData data = NewPlayer();
    const auto& lobby = data.UserData().LobbyItems;
    const auto& story = data.UserData().StoryItems;
    ASSERT_EQ(lobby.size(), 21u);
    ASSERT_EQ(story.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        // The slot's numeric value equals its position in the list, with empty slots present too,
        // so the lists have no gaps.
        EXPECT_EQ(static_cast<int>(lobby[i].Slot), i);
        EXPECT_EQ(static_cast<int>(story[i].Slot), i);
        EXPECT_EQ(story[i].Id, "");
    }
    // Collects just the filled slots as "slot:id", so hair-500 in slot 1 becomes "1:hair-500". The
    // comparison also proves that the other 17 of the 21 lobby slots are empty.
    std::vector<std::string> worn;
    for (const auto& item : lobby)
        if (!item.Id.empty()) worn.push_back(std::to_string(static_cast<int>(item.Slot)) + ":" + item.Id);
    EXPECT_EQ(worn, (std::vector<std::string>{"1:hair-500", "2:shirt-506", "3:pants-505", "7:shoes-2"}));
    EXPECT_FALSE(data.UserData().GiftPvpData.has_value());
}

// Every top-level part is changed before the second SetupDefault, so a part that was not reset
// would make the two serialized texts differ.
TEST(LocalDataTest, SetupDefaultStartsOverButKeepsTheLaunchCount) {
    LocalData data = NewPlayer();
    data.SetSessionCount(4);
    data.CurrencyData().SetCoin(-100);
    data.UserData().PlayWorkCount = 9;
    data.SettingData().IsMusic = false;
    data.DailyRewardData().CurrentDay = 40;
    data.UnlockedItems().push_back(std::make_shared<ItemStateData>("hat-3"));
    data.SetupDefault();

    LocalData fresh = NewPlayer();
    // The launch count survives the reset, so the expected object has to be given the same 4 by
    // hand.
    fresh.SetSessionCount(4);
    EXPECT_EQ(JsonTool::SerializeObject(data), JsonTool::SerializeObject(fresh));
}

// SetCoin takes a signed change, not a new balance: 100 - 30 = 70, then + 50 = 120, then - 200 =
// -80. Zero is no floor, so the balance can go negative.
TEST(LocalDataTest, CoinsAreAddedAndSpentNeverSet) {
    CurrencyData wallet(100);
    wallet.SetCoin(-30);
    EXPECT_EQ(wallet.GetCurrentCoin(), 70);
    wallet.SetCoin(50);
    EXPECT_EQ(wallet.GetCurrentCoin(), 120);
    wallet.SetCoin(-200);
    EXPECT_EQ(wallet.GetCurrentCoin(), -80);
}

TEST(LocalDataTest, TheBalanceStopsAtItsEndsWithAWarningRatherThanWrapAround) {
    engine::Debug::SetEchoToStderr(false);
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t start, add, balance;
        bool warned;
    };
    // A sum that lands exactly on a limit is not a clamp: Most - 10 + 10 gives Most silently,
    // while Most - 10 + 100 would pass it by 90, so it stays at Most and warns once. The lower end
    // mirrors this.
    for (const Case& c :
         {Case{Most - 10, 10, Most, false}, Case{Most - 10, 100, Most, true}, Case{Most, Most, Most, true},
          Case{Least + 5, -5, Least, false}, Case{Least + 5, -6, Least, true}, Case{0, Least, Least, false},
          Case{Least, -1, Least, true}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        // Clears the log for each case, so the count below covers just this one SetCoin call.
        engine::Debug::Reset();
        CurrencyData wallet(c.start);
        wallet.SetCoin(c.add);
        EXPECT_EQ(wallet.GetCurrentCoin(), c.balance);
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "CurrencyData: adding"), c.warned ? 1 : 0);
    }
}

// One user goes through all four ratings, so the 1 after the 4 shows that a low rating also clears
// the flag set earlier.
TEST(LocalDataTest, OnlyARatingAboveThreeCounts) {
    UserData user;
    for (const auto& [rate, rated] :
         std::vector<std::pair<int, bool>>{{3, false}, {4, true}, {1, false}, {5, true}}) {
        user.SetRating(rate);
        EXPECT_EQ(user.IsRating, rated) << rate;
    }
}

// An empty optional does not survive a save and load: it returns as a present record with an empty
// Id and a count of 0. After loading, has_value() alone therefore cannot tell whether a gift is
// being earned.
TEST(LocalDataTest, ANoneDuelGiftComesBackAsARecordThatCountsNothing) {
    const LocalData none = NewPlayer();
    const auto back = JsonTool::DeserializeObject<LocalData>(JsonTool::SerializeObject(none));
    ASSERT_TRUE(back.UserData().GiftPvpData.has_value());
    EXPECT_EQ(back.UserData().GiftPvpData->Id, "");
    EXPECT_EQ(back.UserData().GiftPvpData->countUnlock, 0);
    EXPECT_EQ(back.UserData().GiftPvpData->Category, ItemCategory::Skin);

    LocalData earning = NewPlayer();
    earning.UserData().GiftPvpData = GiftItemPvp{"bag-7", 3, ItemCategory::Bag};
    const auto gift =
        JsonTool::DeserializeObject<LocalData>(JsonTool::SerializeObject(earning)).UserData().GiftPvpData;
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->Id, "bag-7");
    EXPECT_EQ(gift->countUnlock, 3);
    EXPECT_EQ(gift->Category, ItemCategory::Bag);
}

TEST(LocalDataTest, WritingKeepsTheUnlockRecordsThatHoldersShare) {
    LocalData data = NewPlayer();
    auto held = std::make_shared<ItemStateData>("hat-3");
    data.UnlockedItems().push_back(held);
    // The returned text is dropped on purpose; what matters is that writing leaves the shared
    // pointers in data untouched.
    JsonTool::SerializeObject(data);
    ASSERT_EQ(data.UnlockedItems().size(), 1u);
    EXPECT_EQ(data.UnlockedItems()[0], held);

    // The change is made through the outside pointer and must reach the saved text, which works
    // because the list holds the same record.
    held->IsUnlocked = true;
    const auto back = JsonTool::DeserializeObject<LocalData>(JsonTool::SerializeObject(data));
    ASSERT_EQ(back.UnlockedItems().size(), 1u);
    EXPECT_EQ(back.UnlockedItems()[0]->ItemId, "hat-3");
    EXPECT_TRUE(back.UnlockedItems()[0]->IsUnlocked);
    // Loading builds new records, so a pointer taken before a load does not refer to the loaded
    // data.
    EXPECT_NE(back.UnlockedItems()[0], held);
}

} // namespace
