#include "engine/platform/Files.h"

#include "support/EngineFixture.h"

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FilesTest : public testsupport::EngineTest {
protected:
    std::string In(const std::string& name) const { return (dataDir / name).string(); }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(FilesTest, AtomicWriteCreatesThenReplacesWholeAndLeavesNoTemporaryFile) {
    const std::string path = In("save.bin");
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "a longer first content"));
    ASSERT_TRUE(Files::WriteAllBytesAtomic(path, {'n', 'e', 'w'}));
    EXPECT_EQ(Files::ReadAllText(path), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.bin"});

    ASSERT_TRUE(Files::WriteAllBytesAtomic(path, {}));
    EXPECT_EQ(Files::ReadAllBytes(path), std::vector<unsigned char>{});
}

TEST_F(FilesTest, AtomicWriteFailsCleanlyWhereNoFileCanStand) {
    errno = 0;
    EXPECT_FALSE(Files::WriteAllTextAtomic(In("missing/save.bin"), "x"));
    EXPECT_EQ(errno, ENOENT);

    fs::create_directory(dataDir / "folder");
    EXPECT_FALSE(Files::WriteAllTextAtomic(In("folder"), "x"));
    EXPECT_TRUE(fs::is_directory(dataDir / "folder"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"folder"});
}

TEST_F(FilesTest, ExistsAndReadsTellFilesFromFoldersAndNothing) {
    fs::create_directory(dataDir / "folder");
    ASSERT_TRUE(Files::WriteAllTextAtomic(In("file"), "text"));
    EXPECT_TRUE(Files::Exists(In("file")));
    EXPECT_FALSE(Files::Exists(In("folder")));
    EXPECT_FALSE(Files::Exists(In("nothing")));
    EXPECT_FALSE(Files::ReadAllBytes(In("nothing")));
    EXPECT_FALSE(Files::ReadAllText(In("folder")));
}

TEST_F(FilesTest, RenameReplacesTheTarget) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(In("data"), "broken"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(In("data.bad"), "older"));
    EXPECT_TRUE(Files::Rename(In("data"), In("data.bad")));
    EXPECT_EQ(Files::ReadAllText(In("data.bad")), "broken");
    EXPECT_FALSE(Files::Exists(In("data")));
    EXPECT_FALSE(Files::Rename(In("data"), In("data.bad")));
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryLevel) {
    EXPECT_TRUE(Files::CreateDirectories(In("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectories(In("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dataDir / "a/b/c"));
}

TEST(Files, JoinPutsOneSlashBetween) {
    EXPECT_EQ(Files::Join("/data", "save"), "/data/save");
    EXPECT_EQ(Files::Join("/data/", "save"), "/data/save");
    EXPECT_EQ(Files::Join("", "save"), "save");
}
