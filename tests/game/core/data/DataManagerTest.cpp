#include "game/core/data/DataManager.h"
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/serialisation/Nrbf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/data/PlayerStateContent.h"
#include "studio/common/DDOL.h"
#include "studio/common/JsonTool.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

using Kelu::BinaryData::DataManager;
using Kelu::BinaryData::LocalData;
using Kelu::Common::JsonTool;
using namespace engine;
using Bytes = std::vector<unsigned char>;

namespace {

const serialisation::StringObjectShape Carrier{
    "Kelu.Studio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
    "Kelu.BinaryData.BinaryDataManager+StringData", "St"};

std::string Text(const LocalData& data) {
    return JsonTool::SerializeObject(data);
}

std::string NewPlayerText() {
    LocalData data;
    data.SetupDefault();
    return Text(data);
}

Bytes Stream(const std::string& text, const std::string& className = Carrier.className) {
    return serialisation::Nrbf::WriteStringObject({Carrier.libraryName, className, Carrier.memberName}, text);
}

class DataManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
    }

    std::string SavePath() const { return (dataDir / "data.varnu").string(); }
    std::string BadPath() const { return SavePath() + ".bad"; }
    static Bytes Read(const std::string& path) { return Files::ReadAllBytes(path).value_or(Bytes{}); }
    void PutSave(const Bytes& bytes) const { ASSERT_TRUE(Files::WriteAllBytesAtomic(SavePath(), bytes)); }
    // The record's JSON text as the save file holds it.
    std::string SavedText() const {
        const Bytes bytes = Read(SavePath());
        auto read = serialisation::Nrbf::ReadStringObject(bytes, Carrier.className, Carrier.memberName);
        EXPECT_TRUE(read) << read.error;
        return read.value.value_or("");
    }
    nlohmann::json Saved() const { return nlohmann::json::parse(SavedText()); }
    // A later run of the game: every object and asset gone, the data folder kept.
    void Restart() const {
        Engine::Reset();
        Application::SetPersistentDataPath(dataDir.string());
    }
};

TEST_F(DataManagerTest, TheFirstStartWritesANewPlayersStateToTheFile) {
    EXPECT_FALSE(Files::Exists(SavePath()));
    LocalData& data = DataManager::Instance().LocalData();
    EXPECT_EQ(&DataManager::Instance().LocalData(), &data);
    ASSERT_TRUE(Files::Exists(SavePath()));
    EXPECT_EQ(SavedText(), Text(data));

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["sessionCount"], 0);
    EXPECT_EQ(saved["currencyData"]["coin"], 100);
    const auto& user = saved["userData"];
    EXPECT_EQ(user["CurrentChapter"], 0);
    EXPECT_EQ(user["PlayStoryCount"], 1);
    EXPECT_EQ(user["PlayWorkCount"], 1);
    EXPECT_EQ(user["LobbyItems"].size(), 21u);
    EXPECT_EQ(user["LobbyItems"][1], (nlohmann::json{{"Slot", 1}, {"Id", "hair-500"}}));
    EXPECT_EQ(user["LobbyItems"][7], (nlohmann::json{{"Slot", 7}, {"Id", "shoes-2"}}));
    EXPECT_EQ(user["StoryItems"].size(), 21u);
    for (const auto& entry : user["StoryItems"])
        EXPECT_EQ(entry["Id"], "");
    EXPECT_EQ(saved["settingData"],
              (nlohmann::json{{"IsMusic", true}, {"IsSound", true}, {"IsVibrate", true}, {"LanguageId", 0}}));
    EXPECT_EQ(saved["dailyRewardData"], (nlohmann::json{{"CurrentReward", 0}, {"CurrentDay", 0}}));
    EXPECT_EQ(saved["unlockedItems"], nlohmann::json::array());
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

TEST_F(DataManagerTest, ASavedStateComesBackAtTheNextStart) {
    LocalData& data = DataManager::Instance().LocalData();
    data.SetSessionCount(3);
    data.CurrencyData().SetCoin(25);
    data.UserData().CurrentChapter = 4;
    data.UserData().IsSkipChat = true;
    data.UserData().LobbyItems[2].Id = "shirt-9";
    data.UserData().GiftPvpData = GiftItemPvp{"bag-7", 2, ItemCategory::Bag};
    data.SettingData().IsSound = false;
    data.DailyRewardData().CurrentReward = 5;
    data.UnlockedItems().push_back(std::make_shared<ItemStateData>("hat-3"));
    data.UnlockedItems().back()->IsUnlocked = true;
    const std::string before = Text(data);
    DataManager::Instance().SaveLocalData();

    Restart();
    EXPECT_EQ(Text(DataManager::Instance().LocalData()), before);
}

TEST_F(DataManagerTest, APauseSavesAndAResumeOnlyLogs) {
    LocalData& data = DataManager::Instance().LocalData();
    const std::string newPlayer = SavedText();
    data.CurrencyData().SetCoin(7);

    Engine::SimulatePause(true);
    Engine::SimulatePause(false);
    const std::vector<LogEntry> log = Debug::Entries();
    std::vector<std::string> lines;
    for (const auto& entry : log)
        if (entry.level == LogLevel::Info) lines.push_back(entry.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"local data True", "Save data", "local data False"}));
    EXPECT_EQ(SavedText(), Text(data));

    data.CurrencyData().SetCoin(1);
    Engine::SimulatePause(false);
    EXPECT_NE(SavedText(), Text(data)) << "a resume writes nothing";
    EXPECT_NE(SavedText(), newPlayer);
}

TEST_F(DataManagerTest, QuittingSavesWithoutAPauseBefore) {
    DataManager::Instance().LocalData().UserData().CharacterId = 2;
    Engine::SimulateQuit();
    EXPECT_EQ(Saved()["userData"]["CharacterId"], 2);
    EXPECT_EQ(Debug::Count(LogLevel::Info, "Save data"), 1);
}

TEST_F(DataManagerTest, TheSaveHooksAreAddedOnce) {
    DataManager::Instance();
    DataManager::Instance();
    auto& root = Kelu::Common::DDOL::Instance();
    EXPECT_EQ(root.OnApplicationPauseE.Count(), 1u);
    EXPECT_EQ(root.OnApplicationQuitE.Count(), 1u);
}

TEST_F(DataManagerTest, OldBytesBehindTheEndRecordAreIgnored) {
    LocalData older;
    older.SetupDefault();
    older.CurrencyData().SetCoin(-45);
    Bytes bytes = Stream(Text(older));
    const Bytes tail = Stream(NewPlayerText() + std::string(300, ' '));
    bytes.insert(bytes.end(), tail.begin() + static_cast<long>(bytes.size()) / 2, tail.end());
    PutSave(bytes);

    EXPECT_EQ(DataManager::Instance().LocalData().CurrencyData().GetCurrentCoin(), 55);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
    EXPECT_FALSE(Files::Exists(BadPath()));
}

struct UnreadableCase {
    std::string name;
    std::function<Bytes()> bytes;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableSave : public DataManagerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSave, IsKeptAsBadAndTheGameGoesOnAsANewPlayerThatStillSaves) {
    const Bytes unreadable = GetParam().bytes();
    PutSave(unreadable);
    ASSERT_TRUE(Files::WriteAllBytesAtomic(BadPath(), Bytes{'o', 'l', 'd'}));

    LocalData& data = DataManager::Instance().LocalData();
    EXPECT_EQ(Text(data), NewPlayerText());
    ASSERT_EQ(Debug::Count(LogLevel::Error, ""), 1);
    const std::string error = Debug::Entries().back().text;
    EXPECT_NE(error.find(SavePath()), std::string::npos) << error;
    EXPECT_NE(error.find(BadPath()), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read ("), std::string::npos) << error;
    EXPECT_EQ(Read(BadPath()), unreadable) << "the unreadable file replaces an older .bad";
    EXPECT_EQ(SavedText(), NewPlayerText());

    data.CurrencyData().SetCoin(11);
    Engine::SimulatePause(true);
    EXPECT_EQ(Saved()["currencyData"]["coin"], 111);
    data.CurrencyData().SetCoin(1);
    Engine::SimulateQuit();
    EXPECT_EQ(Saved()["currencyData"]["coin"], 112);
    EXPECT_EQ(Read(BadPath()), unreadable);
}

Bytes Truncated() {
    Bytes whole = Stream(NewPlayerText());
    whole.resize(whole.size() - 40);
    return whole;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSave,
    ::testing::Values(
        UnreadableCase{"NotAStream",
                       [] {
                           return Bytes{'h', 'e', 'l', 'l', 'o'};
                       }},
        UnreadableCase{"Empty", [] { return Bytes{}; }}, UnreadableCase{"Truncated", Truncated},
        UnreadableCase{"AnotherClass", [] { return Stream(NewPlayerText(), "Kelu.Other+Data"); }},
        UnreadableCase{"DamagedJson", [] { return Stream("{\"sessionCount\": 1,"); }},
        UnreadableCase{"WrongMemberType", [] { return Stream("{\"sessionCount\": \"one\"}"); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataManagerTest, AFailedSaveIsLoggedAndTheNextPauseTriesAgain) {
    // A folder where the file should be: nothing can be written there.
    std::filesystem::create_directory(SavePath());
    LocalData& data = DataManager::Instance().LocalData();
    EXPECT_EQ(Text(data), NewPlayerText());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "could not be created"));

    data.CurrencyData().SetCoin(5);
    Engine::SimulatePause(true);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "could not be saved to " + SavePath()));

    std::filesystem::remove(SavePath());
    Engine::SimulatePause(false);
    Engine::SimulatePause(true);
    EXPECT_EQ(Saved()["currencyData"]["coin"], 105);
}

TEST_F(DataManagerTest, WithoutItsDataAssetThereIsNoPlayerState) {
    Resources::Unregister(DataManager::fileNameSO);
    EXPECT_THROW(DataManager::Instance(), NullReferenceException);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "\"Data manager\" is not in the resource folder"));
    game::RegisterPlayerStateContent();
}

} // namespace
