/*
 * Checks that preferences survive on disk with their types, that a damaged file is handled without
 * losing it, and that a failed write can be made up for. The values live in memory and in
 * prefs.json inside the current data folder. PlayerPrefs::Reset forgets only the memory, so a read
 * after it has to come from the file; the tests use that to stand in for a restart. The file is
 * also read and written directly, to see what a setter really stored or to plant content.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PlayerPrefsTest : public TempDataFolderTest {
protected:
    std::string PrefsFile() const { return PathOf("prefs.json"); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayerPrefsTest, ValuesComeBackFromTheFileAfterAReset) {
    PlayerPrefs::SetInt("launches", 3);
    PlayerPrefs::SetInt("lowest", INT_MIN);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // A whole number stored as a float has to keep a float's form in the file, or it would come
    // back as an int and GetFloat would give its fallback.
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetString("bannerType", "collapsible");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("name", "Lé \"quoted\"\n");

    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("launches"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("lowest"), INT_MIN);
    // Compared exactly: the text in the file must carry enough digits to give back the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("bannerType"), "collapsible");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, so the fallback is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Lé \"quoted\"\n");
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "PlayerPrefs"));
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheFallback) {
    PlayerPrefs::SetInt("int", 1);
    PlayerPrefs::SetFloat("float", 1.0f);
    PlayerPrefs::SetString("string", "1");
    PlayerPrefs::Reset();

    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    // No conversion takes place between types: neither 1.0 nor the text "1" is accepted as an int.
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("string", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetString("float", "x"), "x");

    // A key set again with another type takes the new type.
    PlayerPrefs::SetFloat("int", 1.5f);
    // Read back from the file, to show that the new type was stored and not just held in memory.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetFloat("int"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("int", 9), 9);
}

TEST_F(PlayerPrefsTest, EverySetReachesTheFileAtOnceWithoutLeftovers) {
    PlayerPrefs::SetInt("coins", 100);
    // Save has not been called, so the setter alone must have written the file.
    auto onDisk = nlohmann::json::parse(ReadFile(PrefsFile()));
    EXPECT_EQ(onDisk["coins"], 100);

    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(nlohmann::json::parse(ReadFile(PrefsFile())).contains("coins"));
    // The write may leave no temporary file beside the real one.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, DeletionsLastAcrossAReset) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, DamagedFileStartsEmptyAndIsKeptAside) {
    // Nested too deep to be written back without running out of stack.
    const std::string deep = "{\"coins\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // In turn: an empty file, one cut short, valid JSON that is an array or a string instead of an
    // object, bytes that are not JSON, and the deeply nested text.
    const std::string damaged[] = {"", "{\"coins\": 10", "[1, 2]", "\"text\"", "\x01\x02garbage", deep};
    for (const std::string& content : damaged) {
        // Each round starts with nothing in memory, an empty log and no file set aside, so what is
        // found afterwards comes from this content.
        PlayerPrefs::Reset();
        Debug::Reset();
        std::filesystem::remove(PathOf("prefs.json.damaged"));
        WriteFile(PrefsFile(), content);

        // Messages show just the first 20 characters, because the nested text is over 200000 long.
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1) << content.substr(0, 20);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "damaged")) << content.substr(0, 20);
        // Compared inside EXPECT_TRUE, so a failure does not print both whole texts.
        EXPECT_TRUE(ReadFile(PrefsFile()) == content) << "reading must not touch the damaged file";

        // The first write after the damage moves the old file aside and then stores a new one
        // holding this value.
        PlayerPrefs::SetInt("coins", 5);
        EXPECT_TRUE(ReadFile(PathOf("prefs.json.damaged")) == content);
        PlayerPrefs::Reset();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5) << content.substr(0, 20);
    }
}

TEST_F(PlayerPrefsTest, UnknownEntriesInTheFileSurviveAWrite) {
    WriteFile(PrefsFile(), R"({"flag": true, "list": [1, 2], "big": 9999999999})");
    // The number is above the largest int, 2147483647, so it reads as the fallback, yet its entry
    // must stay in the file unchanged.
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    PlayerPrefs::SetInt("coins", 1);
    auto onDisk = nlohmann::json::parse(ReadFile(PrefsFile()));
    EXPECT_EQ(onDisk["flag"], true);
    EXPECT_EQ(onDisk["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(onDisk["big"], 9999999999LL);
}

TEST_F(PlayerPrefsTest, FailedWriteIsKeptInMemoryAndRetriedBySave) {
    // A plain file where the data folder should be makes every write fail.
    const std::string blocked = folder + "/blocked";
    WriteFile(blocked, "");
    Application::SetPersistentDataPath(blocked);
    PlayerPrefs::SetInt("coins", 42);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "could not write"));
    // The value stays readable although it never reached the disk.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);

    // With a real folder in place, Save has to write the value again without a new call to a
    // setter. The Reset after it shows that the value now comes from the file.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    PlayerPrefs::Save();
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
}

TEST_F(PlayerPrefsTest, EachDataFolderHasItsOwnPreferences) {
    PlayerPrefs::SetInt("coins", 1);
    // There is no Reset in between: changing the path alone must make PlayerPrefs drop the loaded
    // values and read those of the new folder.
    Application::SetPersistentDataPath(folder + "/other");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 2);
    Application::SetPersistentDataPath(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

} // namespace
