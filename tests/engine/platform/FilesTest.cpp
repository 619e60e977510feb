/*
 * Exercises file access on a real disk: atomic writes, reads, renames, folder creation and the
 * asynchronous forms. Everything happens in the fixture's dataDir, and Listing shows its whole
 * content, which is how the tests notice a temporary file left behind. The synchronous calls
 * signal failure through their return value, whereas the asynchronous ones hand back a faulted
 * task whose Result throws. Those tasks finish only while frames are being run, so the last test
 * steps frames as it waits.
 */
#include "engine/platform/Files.h"

#include "support/EngineFixture.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FilesTest : public testsupport::EngineTest {
protected:
    std::string In(const std::string& name) const { return (dataDir / name).string(); }
    // Sorted, because a directory iterator promises no order and the results are compared with
    // fixed lists.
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
    // The first content is the longer one, so overwriting in place without shortening the file
    // would leave a tail after "new".
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "a longer first content"));
    ASSERT_TRUE(Files::WriteAllBytesAtomic(path, {'n', 'e', 'w'}));
    EXPECT_EQ(Files::ReadAllText(path), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.bin"});

    ASSERT_TRUE(Files::WriteAllBytesAtomic(path, {}));
    // An empty file gives an empty vector, which is not the same as the failed read of a missing
    // file.
    EXPECT_EQ(Files::ReadAllBytes(path), std::vector<unsigned char>{});
}

TEST_F(FilesTest, AtomicWriteFailsCleanlyWhereNoFileCanStand) {
    // Cleared first, so the ENOENT seen below must come from this call.
    errno = 0;
    EXPECT_FALSE(Files::WriteAllTextAtomic(In("missing/save.bin"), "x"));
    EXPECT_EQ(errno, ENOENT);

    // A folder already bears the target's name, so the write cannot finish; the folder must
    // survive and no temporary file may remain beside it.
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
    // The source is gone after the first rename, so the second one has to fail.
    EXPECT_FALSE(Files::Rename(In("data"), In("data.bad")));
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryLevel) {
    EXPECT_TRUE(Files::CreateDirectories(In("a/b/c")));
    // Asking for folders that already exist counts as success.
    EXPECT_TRUE(Files::CreateDirectories(In("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dataDir / "a/b/c"));
}

TEST(Files, JoinPutsOneSlashBetween) {
    EXPECT_EQ(Files::Join("/data", "save"), "/data/save");
    EXPECT_EQ(Files::Join("/data/", "save"), "/data/save");
    EXPECT_EQ(Files::Join("", "save"), "save");
}

TEST_F(FilesTest, AsyncReadsAndWritesRunOffTheFrameAndFinishOnTheMainThread) {
    const std::string path = In("clip.bin");
    const std::vector<unsigned char> bytes{0, 1, 2, 255};
    Task<> write = Files::WriteAllBytesAsync(path, bytes);
    std::vector<unsigned char> read;
    bool done = false, onMainThread = false;
    // The lambda captures nothing, because captures live in the lambda object, which is destroyed
    // at the end of this statement while the coroutine is still suspended. The task and the path
    // are passed by value and so live in the coroutine's frame; the references point to locals of
    // the test.
    [](Task<> written, std::string from, std::vector<unsigned char>& out, bool& finished,
       bool& onMain) -> Task<> {
        // Awaiting the write first makes sure the file is complete before it is read.
        co_await written;
        out = co_await Files::ReadAllBytesAsync(std::move(from));
        onMain = MainThread::IsMainThread();
        finished = true;
    }(write, path, read, done, onMainThread)
                            .Forget();
    // The coroutine resumes on the main thread only as frames run, and the sleep gives the
    // background work time. The limit of 10000 rounds ends the test after some ten seconds or more
    // instead of letting it hang.
    for (int frame = 0; frame < 10000 && !done; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(Listing(), std::vector<std::string>{"clip.bin"});

    auto missing = Files::ReadAllBytesAsync(In("nothing"));
    auto blocked = Files::WriteAllBytesAsync(In("no/folder/file"), bytes);
    // A task that failed also counts as done, so the loop ends for both.
    for (int frame = 0; frame < 10000 && !(missing.IsDone() && blocked.IsDone()); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(missing.IsFaulted());
    ASSERT_TRUE(blocked.IsFaulted());
    // Caught by hand rather than with EXPECT_THROW, since the error code and the message are
    // checked too.
    try {
        missing.Result();
        FAIL() << "a missing file is a failure of the read";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find("could not read"), std::string::npos);
    }
    EXPECT_THROW(blocked.Result(), std::system_error);
}
