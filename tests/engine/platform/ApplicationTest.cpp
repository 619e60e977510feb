/*
 * Checks the process-wide settings of Application: where the data folder lies, how the device id
 * is kept, which URLs are opened and what Reset restores. The fixture points Application at a
 * temporary folder, and tests that need the default path or a fresh start call Reset first.
 * Because Reset also drops the chosen folder, a test that goes on using its files has to set the
 * path again.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // since setenv may invalidate the pointer that getenv returned. The name is kept as a pointer
    // and must outlive this object, which the string literals used here do.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was absent is unset again rather than left empty, so later code sees the
    // same state as before.
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

using ApplicationTest = TempDataFolderTest;

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgThenHomeAndIsCreated) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Inside the temporary folder, so the default path can be created without touching the real
    // home folder.
    const std::string home = folder + "/home";
    // Unset, empty and relative values of the variable all fall back to the home folder; only the
    // absolute path in the last row is used.
    const Case cases[] = {
        {std::nullopt, home + "/.local/share/dressup"},
        {"", home + "/.local/share/dressup"},
        {"relative/data", home + "/.local/share/dressup"},
        {folder + "/xdg", folder + "/xdg/dressup"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        // Drops the folder set by the fixture or found in the round before, so the path is worked
        // out again from the environment.
        Application::Reset();
        EXPECT_EQ(Application::PersistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(ApplicationTest, OverriddenDataFolderIsCreatedOnFirstUse) {
    const std::string nested = folder + "/a/b";
    Application::SetPersistentDataPath(nested);
    // Setting the path creates nothing; the first read of it makes both levels.
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(Application::PersistentDataPath(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // After a Reset the same id can only come from the file, so the folder has to be named again
    // before asking.
    Application::Reset();
    Application::SetPersistentDataPath(folder);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // The id belongs to the folder, so a new folder gets a new one.
    Application::SetPersistentDataPath(folder + "/other");
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, DamagedDeviceIdIsReplacedWithAWarning) {
    WriteFile(PathOf("device_id"), "not an id\n");
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "device id"));
    // The replacement is written back with a line end, so the next start reads a valid id.
    EXPECT_EQ(ReadFile(PathOf("device_id")), id + "\n");
}

TEST_F(ApplicationTest, OpenUrlTakesOnlyHttpAndHttps) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"httpsx://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Clears the log so that a warning from an earlier row cannot count for this one.
        Debug::Reset();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(Debug::Contains(LogLevel::Warning, "refusing"), !c.opened) << c.url;
        // Refused addresses must not show up in the record, and opened ones keep their order.
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(Application::OpenedUrls(), expected);
}

TEST_F(ApplicationTest, ResetRestoresEverySetting) {
    Application::SetContentPath("/somewhere/else");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(60);
    Application::SetIsAndroid(true);
    Application::SetIsEditorOnWindows(true);
    Application::OpenURL("https://example.com");
    // Confirms that the changes took hold; otherwise the checks after Reset would pass even if the
    // setters did nothing.
    EXPECT_EQ(Application::ContentPath(), "/somewhere/else");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::IsAndroid());
    EXPECT_TRUE(Application::IsEditorOnWindows());

    Application::Reset();
    EXPECT_EQ(Application::ContentPath(), DRESSUP_CONTENT_DIR);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::IsAndroid());
    EXPECT_FALSE(Application::IsEditorOnWindows());
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

} // namespace
