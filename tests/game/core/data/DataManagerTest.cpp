/*
 * Follows the player's state from file to memory and back: DataManager::Instance reads the save or
 * starts a new player, a test changes the record through LocalData, and a pause, a quit or
 * SaveLocalData writes it as JSON text inside a binary stream. The helpers build and unpack that
 * stream themselves, so a test can plant a damaged file or inspect a written one. The first
 * Instance call of a run decides what becomes of the file, so a save has to be planted before it.
 * Restart begins another run over the same folder.
 */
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
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

using Kelu::BinaryData::DataManager;
using Kelu::BinaryData::LocalData;
using Kelu::Common::JsonTool;
using namespace engine;
using Bytes = std::vector<unsigned char>;

namespace {

// The names that wrap the JSON text in a save. The class name is checked on reading: a stream that
// differs in nothing else is refused in the AnotherClass case below.
const serialisation::StringObjectShape Carrier{
    "Kelu.Studio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
    "Kelu.BinaryData.BinaryDataManager+StringData", "St"};

// Records are compared through their JSON text, so one equality check covers each member that is
// serialised.
std::string Text(const LocalData& data) {
    return JsonTool::SerializeObject(data);
}

// Built from a fresh record on each call, so changes that a test makes to the live record do not
// leak into the expected text.
std::string NewPlayerText() {
    LocalData data;
    data.SetupDefault();
    return Text(data);
}

// Another className gives a stream that is well formed but carries the wrong class.
Bytes Stream(const std::string& text, const std::string& className = Carrier.className) {
    return serialisation::Nrbf::WriteStringObject({Carrier.libraryName, className, Carrier.memberName}, text);
}

class DataManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Instance throws without this asset. Tests that replace or remove it register it again at
        // their end.
        game::RegisterPlayerStateContent();
    }

    std::string SavePath() const { return (dataDir / "data.varnu").string(); }
    std::string BadPath() const { return SavePath() + ".bad"; }
    // A file that cannot be read comes back as empty bytes, the same as an empty file, so tests
    // ask separately whether a file exists where that matters.
    static Bytes Read(const std::string& path) { return Files::ReadAllBytes(path).value_or(Bytes{}); }
    void PutSave(const Bytes& bytes) const { ASSERT_TRUE(Files::WriteAllBytesAtomic(SavePath(), bytes)); }
    // The record's JSON text as the save file holds it.
    std::string SavedText() const {
        const Bytes bytes = Read(SavePath());
        auto read = serialisation::Nrbf::ReadStringObject(bytes, Carrier.className, Carrier.memberName);
        // A failed read is recorded with the reader's reason and the test goes on with empty text,
        // on which the parse in Saved then throws.
        EXPECT_TRUE(read) << read.error;
        return read.value.value_or("");
    }
    nlohmann::json Saved() const { return nlohmann::json::parse(SavedText()); }
    // A later run of the game: every object and asset gone, the data folder kept.
    void Restart() const {
        Engine::Reset();
        // The path is set again after the reset so that the next run looks in the same folder.
        Application::SetPersistentDataPath(dataDir.string());
    }
};

TEST_F(DataManagerTest, TheFirstStartWritesANewPlayersStateToTheFile) {
    EXPECT_FALSE(Files::Exists(SavePath()));
    LocalData& data = DataManager::Instance().LocalData();
    // Both calls have to give the very same record, since tests keep the reference and change the
    // state in place.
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
    // The text is taken now because Restart drops the objects of this run, after which the data
    // reference must not be used.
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

    // Memory now holds 108 coins and the file 107. The resume leaves them apart, and the file
    // still differs from the new player's text, so the save made by the pause is in place.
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
    // If each read of Instance added its hooks anew, a single pause would save several times.
    DataManager::Instance();
    DataManager::Instance();
    auto& root = Kelu::Common::DDOL::Instance();
    EXPECT_EQ(root.OnApplicationPauseE.Count(), 1u);
    EXPECT_EQ(root.OnApplicationQuitE.Count(), 1u);
}

TEST_F(DataManagerTest, OldBytesBehindTheEndRecordAreIgnored) {
    LocalData older;
    older.SetupDefault();
    // SetCoin adds to the balance instead of replacing it: 100 at the start and -45 make the 55
    // expected below.
    older.CurrencyData().SetCoin(-45);
    Bytes bytes = Stream(Text(older));
    // The second stream is 300 spaces longer than a new player's, and its end, from half the first
    // stream's length on, is put behind the first. The file thus holds one whole stream followed
    // by leftovers, as when a short save is written over a longer one without cutting the file.
    // The leftovers must neither change the 55 coins nor count as damage.
    const Bytes tail = Stream(NewPlayerText() + std::string(300, ' '));
    bytes.insert(bytes.end(), tail.begin() + static_cast<long>(bytes.size()) / 2, tail.end());
    PutSave(bytes);

    EXPECT_EQ(DataManager::Instance().LocalData().CurrencyData().GetCurrentCoin(), 55);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
    EXPECT_FALSE(Files::Exists(BadPath()));
}

struct UnreadableCase {
    std::string name;
    // A function rather than the bytes themselves, so that a case's stream is built when its test
    // runs and not when the suite is registered.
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
    // An older unreadable save already holds the .bad name, so it has to move on to .bad.1 before
    // the new one takes its place.
    ASSERT_TRUE(Files::WriteAllBytesAtomic(BadPath(), Bytes{'o', 'l', 'd'}));

    LocalData& data = DataManager::Instance().LocalData();
    EXPECT_EQ(Text(data), NewPlayerText());
    ASSERT_EQ(Debug::Count(LogLevel::Error, ""), 1);
    // One error was counted above, and it is the latest entry. In the AnotherClass case the class
    // name contains a line break, which must not reach the log as one.
    const std::string error = Debug::Entries().back().text;
    EXPECT_NE(error.find(SavePath()), std::string::npos) << error;
    EXPECT_NE(error.find(BadPath()), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read ("), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "outside text cannot forge log lines: " << error;
    EXPECT_EQ(Read(BadPath()), unreadable);
    EXPECT_EQ(Read(BadPath() + ".1"), (Bytes{'o', 'l', 'd'})) << "an older unreadable save is kept too";
    EXPECT_EQ(SavedText(), NewPlayerText());

    // With the unreadable file out of the way saving works as usual: 100 + 11 makes 111 at the
    // pause, one more makes 112 at the quit, and the kept copy stays as it was.
    data.CurrencyData().SetCoin(11);
    Engine::SimulatePause(true);
    EXPECT_EQ(Saved()["currencyData"]["coin"], 111);
    data.CurrencyData().SetCoin(1);
    Engine::SimulateQuit();
    EXPECT_EQ(Saved()["currencyData"]["coin"], 112);
    EXPECT_EQ(Read(BadPath()), unreadable);
}

// The stream starts correctly and breaks off before its end record.
Bytes Truncated() {
    Bytes whole = Stream(NewPlayerText());
    whole.resize(whole.size() - 40);
    return whole;
}

// The cases fail at different depths: bytes that are no stream, streams cut short or of another
// class, and whole streams whose text is broken JSON, has a member of the wrong type or is nested
// 100000 deep. The last would exhaust the stack of a reader that recurses without a limit. They
// have to end in the same fallback, whatever the cause.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSave,
    ::testing::Values(
        UnreadableCase{"NotAStream",
                       [] {
                           return Bytes{'h', 'e', 'l', 'l', 'o'};
                       }},
        UnreadableCase{"Empty", [] { return Bytes{}; }}, UnreadableCase{"Truncated", Truncated},
        UnreadableCase{"AnotherClass",
                       [] { return Stream(NewPlayerText(), "Kelu.Other+Data\n[Info] Save data"); }},
        UnreadableCase{"DeeplyNestedJson",
                       [] { return Stream(std::string(100000, '[') + std::string(100000, ']')); }},
        UnreadableCase{"DamagedJson", [] { return Stream("{\"sessionCount\": 1,"); }},
        UnreadableCase{"WrongMemberType", [] { return Stream("{\"sessionCount\": \"one\"}"); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataManagerTest, AFailedSaveIsLoggedAndTheNextPauseTriesAgain) {
    // The save lies in a folder that does not exist yet: nothing can be written there.
    Resources::Register(DataManager::fileNameSO, [] {
        auto asset = std::make_shared<DataManager>();
        asset->dataFileName = "saves/data.varnu";
        return asset;
    });
    const std::string path = (dataDir / "saves" / "data.varnu").string();
    LocalData& data = DataManager::Instance().LocalData();
    // The first start already tries to write the new player's state and fails, which is logged,
    // while play goes on with the record in memory.
    EXPECT_EQ(Text(data), NewPlayerText());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "could not be created"));

    data.CurrencyData().SetCoin(5);
    Engine::SimulatePause(true);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "could not be saved to " + path));

    // Once the folder exists the next pause saves what has gathered in memory, 100 + 5 = 105
    // coins. The resume in between writes nothing; it just lets a second pause follow the first.
    std::filesystem::create_directory(dataDir / "saves");
    Engine::SimulatePause(false);
    Engine::SimulatePause(true);
    // SavedText looks at the usual save path, so the file in the subfolder is unpacked here by
    // hand.
    auto read = serialisation::Nrbf::ReadStringObject(Read(path), Carrier.className, Carrier.memberName);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(nlohmann::json::parse(*read.value)["currencyData"]["coin"], 105);
    game::RegisterPlayerStateContent();
}

// Until the next start nothing is written over what stands at the save path: the player plays on a new
// player's state in memory, and the log says why.
void ExpectPlayOnWithoutSaving(const std::string& savePath, const std::string& reason) {
    LocalData& data = DataManager::Instance().LocalData();
    LocalData newPlayer;
    newPlayer.SetupDefault();
    EXPECT_EQ(Text(data), Text(newPlayer));
    // The count covers the log so far, so a caller must not have caused an error of its own before
    // this point.
    ASSERT_EQ(Debug::Count(LogLevel::Error, ""), 1);
    const std::string error = Debug::Entries().back().text;
    EXPECT_NE(error.find(savePath), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_NE(error.find("saves nothing"), std::string::npos) << error;

    // Memory now differs from a new player's state, so a save that slipped through would alter the
    // file, which callers compare afterwards. The pause and the quit each log one refusal, hence
    // the count of 2.
    data.CurrencyData().SetCoin(50);
    Engine::SimulatePause(true);
    Engine::SimulateQuit();
    EXPECT_EQ(Debug::Count(LogLevel::Error, "The player state is not saved"), 2);
}

TEST_F(DataManagerTest, ASaveThatCannotBeKeptAsideIsNeverOverwritten) {
    const Bytes damaged{'d', 'a', 'm', 'a', 'g', 'e', 'd'};
    PutSave(damaged);
    // A folder under the .bad name stops the damaged save from being moved there. Writing a new
    // state would then destroy its one copy, so the run has to do without saving.
    std::filesystem::create_directory(BadPath());
    ExpectPlayOnWithoutSaving(SavePath(), "cannot be kept aside (" + BadPath() + " is in the way");
    EXPECT_EQ(Read(SavePath()), damaged);
    EXPECT_TRUE(std::filesystem::is_directory(BadPath()));

    // With the folder gone, a new run can move the damaged file aside and write a new player's
    // state in its place.
    std::filesystem::remove(BadPath());
    Restart();
    DataManager::Instance();
    EXPECT_EQ(Read(BadPath()), damaged) << "the next start tries again";
    EXPECT_EQ(SavedText(), NewPlayerText());
}

TEST_F(DataManagerTest, TheLastFewUnreadableSavesAreKeptUnderTheirOwnNames) {
    for (unsigned char start = 1; start <= 7; ++start) {
        // Each round plants one byte with the round's number, so a kept file's content tells which
        // start it came from. It replaces the state that the round before has written.
        PutSave(Bytes{start});
        Restart();
        DataManager::Instance();
        EXPECT_EQ(SavedText(), NewPlayerText());
    }
    // After seven starts .bad holds 7 and .bad.1 to .bad.4 hold 6, 5, 4 and 3. The saves of rounds
    // 1 and 2 have dropped off the end, so five are kept at most.
    EXPECT_EQ(Read(BadPath()), Bytes{7});
    for (unsigned char age = 1; age <= 4; ++age)
        EXPECT_EQ(Read(BadPath() + "." + std::to_string(age)), Bytes{static_cast<unsigned char>(7 - age)});
    EXPECT_FALSE(std::filesystem::exists(BadPath() + ".5"));
}

// Takes the power to read any file from a process that runs as root, for as long as it lives, so that a
// file without read permission is one it cannot open either.
class NoReadOverride {
public:
    // The two capabilities that override read permission are taken out of the effective set alone.
    // They stay in the permitted set, which is what allows the destructor to raise them again.
    NoReadOverride() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        // If the sets cannot be read, nothing is changed, and dropped stays false so that the
        // destructor does not write back sets that were not filled in.
        if (::syscall(SYS_capget, &header, saved) != 0) return;
        // Version 3 of the interface spreads the capabilities over two 32-bit words. Both bits
        // cleared below have numbers under 32, so they lie in the first word, and the second goes
        // back as it was read.
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    // A copy would put the saved sets back when it ends, possibly while the first object still
    // relies on the lowered ones.
    NoReadOverride(const NoReadOverride&) = delete;
    NoReadOverride& operator=(const NoReadOverride&) = delete;
    ~NoReadOverride() {
        if (dropped) ::syscall(SYS_capset, &header, saved);
    }

private:
    // Zero-filled, so its pid is 0, which stands for the calling thread. It is a member because
    // the destructor has to pass the same version again.
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

TEST_F(DataManagerTest, ASaveThatCannotBeOpenedIsNoDamageAndIsLeftAlone) {
    PutSave(Stream(NewPlayerText()));
    const Bytes good = Read(SavePath());
    std::filesystem::permissions(SavePath(), std::filesystem::perms::none);
    {
        // The capabilities are lowered just around the start of the game, which is when the save
        // is opened.
        NoReadOverride asAPlayer;
        DataManager::Instance();
    }
    // From here on the file can be read and written again, yet the run still has to refuse to
    // save: what was decided at the start holds until the next one. The test also needs the
    // permission to compare the bytes.
    std::filesystem::permissions(SavePath(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    ExpectPlayOnWithoutSaving(SavePath(), "the file cannot be read (Permission denied)");
    EXPECT_EQ(Read(SavePath()), good);
    EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

struct SpecialFileCase {
    std::string name;
    // Puts something that is not a readable save at the path.
    std::function<void(const std::filesystem::path& save, const std::filesystem::path& outside)> make;
    // A fragment that the logged error has to contain.
    std::string reason;
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SpecialFileAtTheSavePath : public DataManagerTest,
                                 public ::testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialFileAtTheSavePath, IsRefusedAndLeftAlone) {
    // The name begins with the data folder's own path, so a check that merely compared text
    // prefixes would take this folder for a part of the data folder.
    const std::filesystem::path outside = dataDir.string() + "-outside";
    std::filesystem::create_directories(outside);
    GetParam().make(SavePath(), outside);
    // This looks at a link itself and not at its target, so a link replaced by a regular file
    // would be noticed.
    const auto before = std::filesystem::symlink_status(SavePath()).type();

    ExpectPlayOnWithoutSaving(SavePath(), GetParam().reason);
    EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), before);
    EXPECT_FALSE(std::filesystem::exists(BadPath()));
    // The folder lies beside the data folder, not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

// A plain read would block on the FIFO, which has no writer, and would find no end in /dev/zero.
// The kind of file, the place a link leads to and the size therefore have to be checked before the
// content is read.
INSTANTIATE_TEST_SUITE_P(
    Paths, SpecialFileAtTheSavePath,
    ::testing::Values(
        SpecialFileCase{"Fifo",
                        [](const auto& save, const auto&) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
                        "not a regular file"},
        SpecialFileCase{
            "SymlinkToDevZero",
            [](const auto& save, const auto&) { std::filesystem::create_symlink("/dev/zero", save); },
            "leads out of its folder"},
        SpecialFileCase{"SymlinkOutOfTheFolder",
                        [](const auto& save, const auto& outside) {
                            // The target is a readable save, so the refusal has to rest on where
                            // the link leads and not on what it holds.
                            ASSERT_TRUE(Files::WriteAllBytesAtomic((outside / "data.varnu").string(),
                                                                   Stream(NewPlayerText())));
                            std::filesystem::create_symlink(outside / "data.varnu", save);
                        },
                        "leads out of its folder"},
        SpecialFileCase{"Folder",
                        [](const auto& save, const auto&) { std::filesystem::create_directory(save); },
                        "not a regular file"},
        SpecialFileCase{"HugeFile",
                        [](const auto& save, const auto&) {
                            // resize_file needs an existing file, so the comma expression first
                            // writes one byte and then yields the path. The file grows to 64 MiB,
                            // or 67108864 bytes.
                            std::filesystem::resize_file(
                                (Files::WriteAllBytesAtomic(save.string(), Bytes{0}), save),
                                64 * 1024 * 1024);
                        },
                        "larger than"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataManagerTest, ASymlinkThatStaysInTheFolderIsFollowed) {
    LocalData saved;
    saved.SetupDefault();
    saved.CurrencyData().SetCoin(23);
    ASSERT_TRUE(Files::WriteAllBytesAtomic((dataDir / "real.varnu").string(), Stream(Text(saved))));
    // A relative target is resolved from the link's own folder, so it stays inside the data
    // folder. The 100 + 23 = 123 coins show that the real file was read through the link.
    std::filesystem::create_symlink("real.varnu", SavePath());
    EXPECT_EQ(DataManager::Instance().LocalData().CurrencyData().GetCurrentCoin(), 123);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

TEST_F(DataManagerTest, TemporaryFilesOfSavesKilledMidWriteAreRemovedAtStart) {
    // Two names begin with the save's own file name and have to go, whatever number follows. The
    // third belongs to another file and has to stay.
    for (const char* name : {"data.varnu.tmp-999999999-0", "data.varnu.tmp-1-12", "other.tmp-1-0"})
        ASSERT_TRUE(Files::WriteAllBytesAtomic((dataDir / name).string(), Bytes{1}));
    DataManager::Instance();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.varnu", "other.tmp-1-0"}));
}

TEST_F(DataManagerTest, MembersPassedOverAreNamedInTheLog) {
    std::string text = NewPlayerText();
    // One flipped byte in a member name: that member's value is lost, and the log says so.
    text.replace(text.find("\"IsSkipChat\""), 12, "\"IsSkipChas\"");
    // The new key holds an escaped line break that turns into a real one when parsed, and the log
    // has to show it escaped again to stay on one line. The count 11 is the length of the replaced
    // piece, quotes and space included. If the serialiser wrote no space there, find would give
    // npos and replace would throw.
    text.replace(text.find("\"coin\": 100"), 11, "\"coin\": 100, \"gem\\n[Info] x\": 1");
    PutSave(Stream(text));

    DataManager::Instance();
    const auto warnings = testsupport::Logged(LogLevel::Warning);
    // The renamed member is reported twice, as unknown under its new name and as missing under its
    // old one, while the added one is just unknown. The unknown members come before the missing
    // one.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "The save file " + SavePath() +
                      " has the member \"currencyData.gem\\n[Info] x\", which the game does not know; it is "
                      "ignored",
                  "The save file " + SavePath() +
                      " has the member \"userData.IsSkipChas\", which the game does not know; it is ignored",
                  "The save file " + SavePath() +
                      " lacks the member \"userData.IsSkipChat\"; it takes a new "
                      "player's value"}));
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

TEST_F(DataManagerTest, WithoutItsDataAssetThereIsNoPlayerState) {
    // Without the asset, Instance has to log the missing name and throw, rather than go on with a
    // state that has no file to be saved to.
    Resources::Unregister(DataManager::fileNameSO);
    EXPECT_THROW(DataManager::Instance(), NullReferenceException);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "\"Data manager\" is not in the resource folder"));
    game::RegisterPlayerStateContent();
}

} // namespace
